/*
 * Names a fetch status as fixed text; any value other than Success or Failure reads as "Pending".
 */
#include "sdk/remoteconfig/IRemoteConfigService.h"

namespace tt {

const char* ToString(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success:
            return "Success";
        case LastFetchStatus::Failure:
            return "Failure";
        default:
            return "Pending";
    }
}

}  // namespace tt
