#include <gtest/gtest.h>

#include "sdk/net/HttpClient.h"

namespace tt {
namespace {

TEST(HttpClientUrlTest, LoggableUrlDropsEverythingThatMayCarryASecret) {
    const struct {
        const char* url;
        const char* loggable;
    } cases[] = {
        {"https://time.example.org/getTime", "https://time.example.org/getTime"},
        {"https://time.example.org/getTime?key=s3cret&x=1", "https://time.example.org/getTime"},
        {"https://user:pa55@db.example.org:8443/a/b.json?auth=tok#frag",
         "https://db.example.org:8443/a/b.json"},
        {"http://127.0.0.1:8080?token=abc", "http://127.0.0.1:8080"},
        {"https://host.example#only-fragment", "https://host.example"},
        {"https://a@b@host.example/p", "https://host.example/p"},
        {"not a url?secret=1", "not a url"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(HttpClient::LoggableUrl(c.url), c.loggable) << c.url;
}

}  // namespace
}  // namespace tt
