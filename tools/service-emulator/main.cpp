// A loopback stand-in for the game's online services, for trying the online path by hand and for
// integration tests:
//   remote configuration  POST /v1/projects/<project>/namespaces/firebase:fetch
//   realtime database     GET  /<path>.json         (the text table lives at "localization")
//   callable time         POST /<function>          {"data": "{\"secret\":...}"} -> {"result": <UTC ms>}
//   analytics             POST /mp/collect, POST /appmetrica/events; GET /emulator/analytics lists them
//   crash reports         POST /api/<project>/envelope/ (envelopes); GET /emulator/crashes lists the events
//   ads                   POST /ads/v1/request and the rest of the sandbox ad network (AdNetwork.h)
//   sandbox store         /store/v1/... (StoreRoutes.h)
// Files are read again on every request, so they can be edited while it runs.
#include <fmt/format.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "AdNetwork.h"
#include "tools/service-emulator/StoreRoutes.h"

namespace {

using json = nlohmann::ordered_json;

// What the command line sets. The port starts at -1, outside the accepted range, so ParseOptions
// can tell a missing --port from --port 0.
struct Options {
    int port = -1;
    std::string remoteConfigFile;
    std::string textsFile;
    long long timeOffsetMs = 0;
    std::string timeSecret;  // when set, time calls must carry it
    emulator::AdNetworkOptions ads;
    tt::emulator::StoreOptions store;
};

void Usage() {
    std::fprintf(
        stderr,
        "usage: service-emulator --port PORT [--remote-config FILE] [--texts FILE] [--time-offset-ms N]\n"
        "                        [--time-secret TEXT]\n"
        "%s%s"
        "  --port 0 picks a free port; the line \"listening on http://127.0.0.1:PORT\" names it.\n",
        emulator::AdNetworkOptions::Usage(), tt::emulator::StoreUsage);
}

// Offers each argument to the store parser first, then to the options handled here, then to the ad
// parser. The first problem is printed and ends parsing with nullopt, upon which main shows the
// usage.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i on to the value it returns, so the loop does not read that value as an option.
        // At the end of the arguments it returns nothing and leaves i alone.
        auto next = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        // Declared outside the try block so that the handler for bad numbers can still quote the
        // text that was given.
        std::optional<std::string> value;
        std::string storeError;
        if (tt::emulator::ParseStoreOption(arg, next, options.store, storeError)) {
            // The store parser took the argument and its value without complaint, so the other
            // parsers must not see it.
            if (storeError.empty()) continue;
            std::fprintf(stderr, "service-emulator: %s\n", storeError.c_str());
            return std::nullopt;
        }
        try {
            // An option whose value is missing fails the second half of its condition and falls
            // through to the last branch. A trailing --port is thus reported as an unknown or
            // incomplete option.
            if (arg == "--port" && (value = next())) {
                options.port = std::stoi(*value);
            } else if (arg == "--remote-config" && (value = next())) {
                options.remoteConfigFile = *value;
            } else if (arg == "--texts" && (value = next())) {
                options.textsFile = *value;
            } else if (arg == "--time-offset-ms" && (value = next())) {
                options.timeOffsetMs = std::stoll(*value);
            } else if (arg == "--time-secret" && (value = next())) {
                options.timeSecret = *value;
            } else if (options.ads.Parse(arg, [&] { return value = next(); })) {
            } else {
                std::fprintf(stderr, "service-emulator: unknown or incomplete option %s\n", arg.c_str());
                return std::nullopt;
            }
        } catch (const emulator::AdOptionError& e) {
            std::fprintf(stderr, "service-emulator: %s %s\n", arg.c_str(), e.what());
            return std::nullopt;
        } catch (const std::exception&) {
            std::fprintf(stderr, "service-emulator: %s takes a number, not \"%s\"\n", arg.c_str(),
                         value ? value->c_str() : "");
            return std::nullopt;
        }
    }
    // Catches both a missing port and one out of range: 70000 converts without trouble above but
    // is refused here.
    if (options.port < 0 || options.port > 65535) {
        std::fprintf(stderr, "service-emulator: --port PORT is required (0..65535)\n");
        return std::nullopt;
    }
    return options;
}

// The file's JSON, or an error text naming the file.
std::optional<json> ReadJsonFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("{}: cannot be read", path);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    json value = json::parse(text.str(), nullptr, false);
    // Tells broken syntax apart from content. Any valid JSON passes, even an array or a number, so
    // callers that need an object must check for one.
    if (value.is_discarded()) {
        error = fmt::format("{}: not valid JSON", path);
        return std::nullopt;
    }
    return value;
}

void SendJson(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json; charset=utf-8");
}

// Wraps the failure in an "error" object that repeats the HTTP status as code, as in {"error":
// {"code": 403, "message": ..., "status": "PERMISSION_DENIED"}}.
void SendError(httplib::Response& res, int status, const std::string& statusName,
               const std::string& message) {
    SendJson(res, status, json{{"error", {{"code", status}, {"message", message}, {"status", statusName}}}});
}

long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Answers the remote configuration, database, time, analytics and crash calls. The server runs
// handlers on several threads, so the two lists that grow are guarded by mutex_; options_ is const
// and is read without it.
class Emulator {
public:
    explicit Emulator(Options options) : options_(std::move(options)) {}

    // The server tries patterns in the order they were added, so the broad ones for Time and
    // Database come last. The handlers capture this, which must stay alive while the server runs.
    void Install(httplib::Server& server) {
        server.Post(R"(/v1/projects/([^/]+)/namespaces/firebase:fetch)",
                    [this](const httplib::Request& req, httplib::Response& res) { Fetch(req, res); });
        server.Get("/emulator/analytics", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            SendJson(res, 200, analytics_);
        });
        server.Post("/mp/collect", [this](const httplib::Request& req, httplib::Response& res) {
            Collect("mp/collect", req, res);
        });
        server.Post("/appmetrica/events", [this](const httplib::Request& req, httplib::Response& res) {
            Collect("appmetrica/events", req, res);
        });
        server.Post(R"(/api/([^/]+)/envelope/)",
                    [this](const httplib::Request& req, httplib::Response& res) { Envelope(req, res); });
        server.Get("/emulator/crashes", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            SendJson(res, 200, crashes_);
        });
        // Takes any one-segment POST path as a function name, and all names get the same answer.
        // Paths with more segments, such as /mp/collect, do not match.
        server.Post(R"(/([A-Za-z0-9_-]+))",
                    [this](const httplib::Request& req, httplib::Response& res) { Time(req, res); });
        // The captured part is the database path without its suffix: /localization/en.json gives
        // localization/en.
        server.Get(R"(/(.*)\.json)",
                   [this](const httplib::Request& req, httplib::Response& res) { Database(req, res); });
        server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
            std::fprintf(stderr, "%s %s -> %d\n", req.method.c_str(), req.path.c_str(), res.status);
        });
    }

private:
    void Fetch(const httplib::Request& req, httplib::Response& res) {
        const json body = json::parse(req.body, nullptr, false);
        if (!body.is_object() || !body.contains("appInstanceId")) {
            return SendError(res, 400, "INVALID_ARGUMENT", "the fetch needs a JSON body with appInstanceId");
        }
        // Running without a configuration file is a normal case, reported with status 200 and a
        // state instead of an error.
        if (options_.remoteConfigFile.empty()) return SendJson(res, 200, json{{"state", "NO_TEMPLATE"}});
        std::string error;
        const auto config = ReadJsonFile(options_.remoteConfigFile, error);
        // Two failures meet here. ReadJsonFile has filled in error if the file was unreadable or
        // malformed; valid JSON that is not an object leaves it empty, and the text is supplied
        // below.
        if (!config || !config->is_object()) {
            if (error.empty())
                error = options_.remoteConfigFile + ": expected an object of key -> value texts";
            std::fprintf(stderr, "service-emulator: %s\n", error.c_str());
            return SendError(res, 500, "INTERNAL", error);
        }
        // The service hands every value out as text.
        json entries = json::object();
        // Strings are copied as they are, since dump() would put quotes around them. Other values
        // become their JSON text: 5 turns into "5" and true into "true".
        for (const auto& [key, value] : config->items())
            entries[key] = value.is_string() ? value.get<std::string>() : value.dump();
        SendJson(res, 200,
                 json{{"entries", entries}, {"state", entries.empty() ? "EMPTY_CONFIG" : "UPDATE"}});
    }

    void Database(const httplib::Request& req, httplib::Response& res) {
        json root = json::object();
        if (!options_.textsFile.empty()) {
            std::string error;
            const auto texts = ReadJsonFile(options_.textsFile, error);
            if (!texts) {
                std::fprintf(stderr, "service-emulator: %s\n", error.c_str());
                return SendError(res, 500, "INTERNAL", error);
            }
            // The text table hangs under this key, so request paths have to begin with
            // localization to reach it. Without a texts file the root stays an empty object.
            root["localization"] = *texts;
        }
        // Walk the path; anything missing reads as null, as the database does.
        const json* node = &root;
        std::stringstream segments(req.matches[1].str());
        // For localization/en, node goes from the root to the table and then to its "en" entry.
        // Once a segment is missing, node is null and the loop ends.
        for (std::string segment; node && std::getline(segments, segment, '/');) {
            // Skips the empty pieces that doubled slashes leave, so a//b reads like a/b. The path
            // /.json has no segments and returns the whole root.
            if (segment.empty()) continue;
            // The key must be known to exist before the lookup, because operator[] on a const
            // object does not insert a missing one.
            node = node->is_object() && node->contains(segment) ? &(*node)[segment] : nullptr;
        }
        SendJson(res, 200, node ? *node : json());
    }

    // Returns the computer's clock plus the configured offset: 60000 puts the game a minute ahead,
    // and a negative offset puts it behind.
    void Time(const httplib::Request& req, httplib::Response& res) {
        const json body = json::parse(req.body, nullptr, false);
        if (!body.is_object() || !body.contains("data")) {
            return SendError(res, 400, "INVALID_ARGUMENT", "a callable request is {\"data\": ...}");
        }
        if (!options_.timeSecret.empty()) {
            json data = body["data"];
            // Callers may send data as an object or as a text that itself holds JSON. The text is
            // unpacked first, and one that does not parse fails the object test below.
            if (data.is_string()) data = json::parse(data.get<std::string>(), nullptr, false);
            if (!data.is_object() || data.value("secret", std::string()) != options_.timeSecret) {
                return SendError(res, 403, "PERMISSION_DENIED", "wrong access text");
            }
        }
        SendJson(res, 200, json{{"result", NowMs() + options_.timeOffsetMs}});
    }

    // Stores analytics posts from either endpoint for GET /emulator/analytics, in order of
    // arrival. The content is not validated, so tests can inspect exactly what the game sent.
    void Collect(const std::string& endpoint, const httplib::Request& req, httplib::Response& res) {
        json body = json::parse(req.body, nullptr, false);
        // A body that is not JSON is kept as plain text instead of being refused.
        if (body.is_discarded()) body = req.body;
        json query = json::object();
        for (const auto& [name, value] : req.params) query[name] = value;
        {
            // Parsing is done by now, so the lock covers just the append.
            std::lock_guard lock(mutex_);
            analytics_.push_back(json{{"endpoint", endpoint}, {"query", query}, {"body", body}});
        }
        res.status = 204;
    }

    // An envelope: a header line, then items, each a header line with its length and the payload.
    void Envelope(const httplib::Request& req, httplib::Response& res) {
        const std::string auth = req.get_header_value("X-Sentry-Auth");
        // The key may come in the header or in the query; its presence is all that is tested.
        if (auth.find("sentry_key=") == std::string::npos && !req.has_param("sentry_key")) {
            res.status = 403;
            res.set_header("X-Sentry-Error", "missing authentication");
            return;
        }
        const std::string& body = req.body;
        // From here on, at is the index of the newline that ends the part already read, so the
        // next line starts at at + 1.
        std::size_t at = body.find('\n');
        const json header = json::parse(body.substr(0, at), nullptr, false);
        if (at == std::string::npos || !header.is_object()) {
            res.set_header("X-Sentry-Error", "bad envelope header");
            return SendJson(res, 400, json{{"detail", "bad envelope header"}});
        }
        json event;
        // Say the envelope header's newline is at 20 and an item header fills 21 to 49. Then
        // lineEnd is 50, a payload of length 100 fills 51 to 150, and at becomes 151, the newline
        // after it. The loop ends when nothing follows that newline.
        while (at != std::string::npos && at + 1 < body.size()) {
            const std::size_t lineEnd = body.find('\n', at + 1);
            const json item = json::parse(body.substr(at + 1, lineEnd - at - 1), nullptr, false);
            // A malformed or unterminated item header stops the walk, because the start of the
            // next item is unknown without it. An event found earlier is still used.
            if (!item.is_object() || lineEnd == std::string::npos) break;
            const std::size_t length = item.value("length", std::size_t{0});
            // Cut by length, not at a newline, since a payload may contain newlines itself. If the
            // length runs past the end, substr returns what is there.
            const std::string payload = body.substr(lineEnd + 1, length);
            // Other item types are stepped over. If there are several events the last one counts,
            // and an event that fails to parse leaves a value that the check below refuses.
            if (item.value("type", "") == "event") event = json::parse(payload, nullptr, false);
            at = lineEnd + 1 + length;
        }
        if (!event.is_object()) {
            res.set_header("X-Sentry-Error", "no event item");
            return SendJson(res, 400, json{{"detail", "no event item"}});
        }
        // The id in the envelope header wins; the event's own id is used when the header has none.
        const std::string id = header.value("event_id", event.value("event_id", ""));
        {
            std::lock_guard lock(mutex_);
            crashes_.push_back(json{{"project", req.matches[1].str()}, {"event", event}});
        }
        SendJson(res, 200, json{{"id", id}});
    }

    const Options options_;
    std::mutex mutex_;
    json analytics_ = json::array();
    json crashes_ = json::array();
};

// A signal handler receives nothing but the signal number, so the server has to be reachable
// through a global.
httplib::Server* runningServer = nullptr;

// Stopping the server makes listen_after_bind return in the listener thread. That lets the join at
// the end of main finish and the process exit with 0.
void Stop(int) {
    if (runningServer) runningServer->stop();
}

}  // namespace

// Parses the options, installs the services, binds the port and then serves on a second thread
// until a signal arrives. Exit code 2 means bad options or an unusable store key, 1 that the
// server could not bind or start.
int main(int argc, char** argv) {
    const auto options = ParseOptions(argc, argv);
    if (!options) {
        Usage();
        return 2;
    }
    httplib::Server server;
    // Optional, so that the construction can sit inside the try block while the store itself lives
    // on to the end of main, as its handlers need.
    std::optional<tt::emulator::StoreEmulator> store;
    try {
        store.emplace(options->store);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "service-emulator: %s\n", e.what());
        return 2;
    }
    // Before the catch-all routes of the other services.
    store->Install(server);
    Emulator services(*options);
    services.Install(server);
    emulator::AdNetwork ads(options->ads);
    ads.Install(server);

    int port = options->port;
    // Binding and listening are separate steps, so the port picked by the system is known before
    // serving starts. Both kinds of bind failure end up as a port that is not positive.
    if (port == 0) {
        port = server.bind_to_any_port("127.0.0.1");
    } else if (!server.bind_to_port("127.0.0.1", port)) {
        port = -1;
    }
    if (port <= 0) {
        std::fprintf(stderr, "service-emulator: cannot listen on 127.0.0.1:%d\n", options->port);
        return 1;
    }
    // Set before the handlers are registered, so a signal that reaches Stop finds the server.
    runningServer = &server;
    std::signal(SIGINT, Stop);
    std::signal(SIGTERM, Stop);
    // Lets the wait below end if listening fails at once; is_running() alone might then stay false
    // and the loop would not finish.
    std::atomic<bool> ended{false};
    std::thread listener([&] {
        server.listen_after_bind();
        ended = true;
    });
    while (!server.is_running() && !ended) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (ended) {
        listener.join();
        std::fprintf(stderr, "service-emulator: the server stopped before it was ready\n");
        return 1;
    }
    // Printed only once the server is running, so a test can wait for this line and connect
    // straight away. std::endl flushes it even into a pipe, and the log goes to stderr to keep
    // stdout clear.
    std::cout << "listening on http://127.0.0.1:" << port << std::endl;
    std::fprintf(stderr, "service-emulator: store public key %s\n", store->PublicKey().c_str());
    // Blocks until Stop ends the serving. The services are destroyed when main returns, so the
    // listener has to be finished before that.
    listener.join();
    return 0;
}
