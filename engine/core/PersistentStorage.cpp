#include "engine/core/PersistentStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace tt::PersistentStorage {

void Flush() {
#ifdef __EMSCRIPTEN__
    // web/pre.js: one copy at a time, the last write always included.
    EM_ASM(Module.ttFlushStorage());
#endif
}

}  // namespace tt::PersistentStorage
