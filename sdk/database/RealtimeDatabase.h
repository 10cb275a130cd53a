#pragma once
// Reads values of the realtime database over its REST form: GET <base>/<path>.json answers the
// JSON stored at that path ("null" when nothing is stored there).
#include <functional>
#include <optional>
#include <string>

namespace tt {

class HttpClient;

class RealtimeDatabase {
public:
    // Answers come through the client's poster (the main thread in the game).
    RealtimeDatabase(std::string baseUrl, HttpClient& http) : baseUrl_(std::move(baseUrl)), http_(http) {}

    bool Enabled() const { return !baseUrl_.empty(); }
    // `done` gets the value's JSON text, or none when the read failed or nothing is stored there.
    // Path segments are letters, digits, '_' and '-', joined by '/'; anything else is refused.
    void GetValueAsync(const std::string& path, std::function<void(std::optional<std::string>)> done);
    // As GetValueAsync, but `read` gets the value on the client's worker thread and returns what to
    // run on the main thread, so a large value is read off the frames. A refused path or a database
    // that is off runs both at once, here.
    using Reader = std::function<std::function<void()>(std::optional<std::string>)>;
    void ReadValueAsync(const std::string& path, Reader read);

    static bool IsSafePath(const std::string& path);

private:
    std::string baseUrl_;
    HttpClient& http_;
};

}  // namespace tt
