// The answers of each service: the first byte picks the service, the rest is the body
// (time service, remote configuration fetch, the database's text table).
#include "gamecore/localization/DataLocaleJson.h"
#include "gamecore/timings/TimeHelper.h"
#include "sdk/net/HttpClient.h"
#include "sdk/remoteconfig/RemoteConfigService.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tt;
    fuzz::QuietLog();
    if (size == 0) return 0;
    HttpResponse response;
    response.status = 200;
    response.body = fuzz::Text(data + 1, size - 1);
    try {
        switch (data[0] % 3) {
            case 0:
                (void)TimeHelper::ReadAnswer(response);
                break;
            case 1:
                (void)RemoteConfigService::ReadFetchBody(response.body);
                break;
            default:
                (void)DataLocaleJson::Parse(response.body, "the downloaded text table");
                break;
        }
    } catch (const std::exception&) {
    }
    return 0;
}
