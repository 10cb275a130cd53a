/*
 * Runs a UTC clock that a remote answer sets and frame durations advance. The first foreground
 * tick, each return from the background and each Refresh send a request through
 * UpdateTimeFromRemote. The answer comes back to OnAnswer, which lets ReadAnswer judge it: a good
 * one overwrites the clock, a bad one goes to Fail and leaves the clock running from where it was.
 */
#include "gamecore/timings/TimeHelper.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "gamecore/timings/LocalTimeHelper.h"
#include "gamecore/timings/TimeUtil.h"
#include "sdk/net/HttpClient.h"

namespace tt {
namespace {

using nlohmann::json;

constexpr int kGetTime = 0;  // the only kind of query

// The callable protocol carries a 64-bit integer as a number, as its decimal text, or wrapped as
// {"@type": "...Int64Value", "value": "<decimal>"}.
std::optional<std::int64_t> ReadMillis(const json& result) {
    if (result.is_number_integer()) return result.get<std::int64_t>();
    if (result.is_number_float()) {
        const double value = result.get<double>();
        // Casting a double outside the 64-bit range is undefined, so the bound sits just below
        // 2^63 (about 9.223e18). NaN and infinities are refused too.
        if (!std::isfinite(value) || std::fabs(value) >= 9.2e18) return std::nullopt;
        return static_cast<std::int64_t>(value);
    }
    // The wrapped form is unpacked by recursion: {"value": "1700000000000"} comes back here as
    // plain text and takes the string path below.
    if (result.is_object() && result.contains("value")) return ReadMillis(result["value"]);
    if (!result.is_string()) return std::nullopt;
    const std::string text = result.get<std::string>();
    std::size_t digits = text.starts_with('-') ? 1 : 0;
    // Refuses empty text and a lone "-", where no digit is left, and anything with a space, a plus
    // sign or a decimal point.
    if (digits == text.size() || text.find_first_not_of("0123456789", digits) != std::string::npos)
        return std::nullopt;
    try {
        // The text is known to be digits here, so only the size can fail: twenty nines throw
        // out_of_range and count as unreadable.
        return std::stoll(text);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

}  // namespace

// The clock takes the device time at once, so it can be read before any answer has arrived.
TimeHelper::TimeHelper(TimeServiceSettings settings, HttpClient::Poster poster, std::string caFile)
    : settings_(std::move(settings)),
      caFile_(std::move(caFile)),
      remoteUtcTime_(LocalTimeHelper().GetCurrentUTCTimeMills()),
      http_(std::move(poster), 1) {
    connections_.Add(Application::onPause.Subscribe([this](bool paused) { OnApplicationPause(paused); }));
}

// The process-wide time must not point at a helper that is gone.
TimeHelper::~TimeHelper() {
    // Dropped first, so that no pause notification reaches a helper that is being torn down.
    connections_.Release();
    TimeUtil::Uninstall(*this);
}

void TimeHelper::Start() {
    StartRoutine(TickEveryFrame());
}

Routine TimeHelper::TickEveryFrame() {
    for (;;) {
        co_await NextFrame();
        TickFrame(Time::DeltaTimeMs() / 1000.0);
    }
}

const std::string& TimeHelper::CallStringParam() {
    // Built once and kept. The result is itself JSON text, which the request body then carries as
    // a string under "data", so it is encoded twice.
    if (callStringParam_.empty())
        callStringParam_ = json{{"secret", settings_.secret}, {"typeQuery", kGetTime}}.dump();
    return callStringParam_;
}

void TimeHelper::TickFrame(double scaledDeltaSeconds) {
    // Tested before the first-frame branch, so a helper that begins in the background sends its
    // first request only once it is in front.
    if (isInBackground_) return;
    if (!isStarted_) {
        isStarted_ = true;
        UpdateTimeFromRemote();
        return;
    }
    // With frames of 16.6 ms, the first adds 16 and keeps 0.6; the next makes 17.2, adds 17 and
    // keeps 0.2. A negative duration counts as zero, so a tick never moves the clock back.
    pendingFractionMs_ += std::max(0.0, scaledDeltaSeconds) * 1000.0;
    const double whole = std::floor(pendingFractionMs_);
    if (whole > 0) remoteUtcTime_ = remoteUtcTime_ + static_cast<std::int64_t>(whole);
    pendingFractionMs_ -= whole;
}

void TimeHelper::OnApplicationPause(bool paused) {
    isInBackground_ = paused;
    if (!paused) UpdateTimeFromRemote();
}

void TimeHelper::UpdateTimeFromRemote() {
    if (settings_.url.empty()) {
        // Takes the same path as a failed request, but the error event is raised within this call
        // and onTryGetTime_ is not raised.
        Fail("no address set (services.time.url)");
        return;
    }
    HttpRequest request;
    request.method = "POST";
    request.url = settings_.url;
    request.headers = {{"Content-Type", "application/json"}};
    request.body = json{{"data", CallStringParam()}}.dump();
    request.timeout = std::chrono::milliseconds(settings_.timeoutMs);
    request.caFile = caFile_;
    request.maxAnswerBytes = HttpAnswerLimit::Time;
    // Raised before sending, so listeners hear of the attempt ahead of its outcome.
    onTryGetTime_.Invoke();
    http_.Send(std::move(request),
               connections_.Guard([this](const HttpResponse& response) { OnAnswer(response); }));
}

void TimeHelper::OnAnswer(const HttpResponse& response) {
    const Answer answer = ReadAnswer(response);
    if (!answer.utcMs) return Fail(answer.failure);
    remoteUtcTime_ = ProtectLongVar(*answer.utcMs);
    // The leftover fraction belonged to the old time base and must not be added to the new one.
    pendingFractionMs_ = 0;
    onCompleteGetTime_.Invoke();
}

TimeHelper::Answer TimeHelper::ReadAnswer(const HttpResponse& response) {
    if (!response.error.empty()) return {std::nullopt, response.error};
    json answer = json_limits::ParseOrDiscard(response.body);
    // Looked at before the HTTP status, so the service's own words win over a bare number: status
    // "NOT_FOUND" and message "no function" with 404 give "error answer NOT_FOUND: no function
    // (HTTP 404)".
    if (answer.is_object() && answer.contains("error")) {
        const json& error = answer["error"];
        std::string what = "error answer";
        if (error.is_object()) {
            if (error.contains("status") && error["status"].is_string())
                what += " " + error["status"].get<std::string>();
            if (error.contains("message") && error["message"].is_string())
                what += ": " + error["message"].get<std::string>();
        }
        return {std::nullopt, fmt::format("{} (HTTP {})", what, response.status)};
    }
    if (response.status != 200) return {std::nullopt, fmt::format("HTTP status {}", response.status)};
    const std::optional<std::int64_t> millis =
        answer.is_object() && answer.contains("result") ? ReadMillis(answer["result"]) : std::nullopt;
    if (!millis) return {std::nullopt, fmt::format("unreadable answer ({} bytes)", response.body.size())};
    return {millis, {}};
}

void TimeHelper::Fail(const std::string& why) {
    std::string text = why;
    // The server may echo what it was sent; the access text never reaches the log.
    if (!settings_.secret.empty())
        for (auto at = text.find(settings_.secret); at != std::string::npos;
             at = text.find(settings_.secret, at))
            text.replace(at, settings_.secret.size(), "***");
    // The clock goes on from the device time (or the last answer); it is asked again when the game
    // comes back from the background.
    const char* instead = "the device clock is used until the service answers";
    if (settings_.url.empty()) {
        log::Error("time service: {}; {}", text, instead);
    } else {
        log::Error("time service {}: {}; {}", HttpClient::LoggableUrl(settings_.url), text, instead);
    }
    onConnectionError_.Invoke();
}

}  // namespace tt
