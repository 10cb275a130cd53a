#include <cstdio>

#include "engine/core/Log.h"

int main(int, char**) {
    tt::log::Info("Trinket Trove: nothing to show yet");
    return 0;
}
