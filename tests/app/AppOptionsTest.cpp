/*
 * Checks the command-line parser by what it returns: the options it filled in, or an error text.
 * Each test hands a list of arguments to the Parse helper and reads the result, where an empty
 * error means the line was accepted. One long command line covers the options in their two
 * spellings, a nearly empty one covers the defaults, and a table of bad lines checks that the
 * error points at the culprit.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace tt {
namespace {

// The vector is taken by value so a braced list can be passed directly. The span over it is valid
// only until the return, but the views inside point at string literals, which outlive any result.
AppOptionsResult Parse(std::vector<std::string_view> args) {
    return ParseAppOptions(std::span<const std::string_view>(args));
}

TEST(AppOptions, ReadsEveryOptionInBothForms) {
    // Values come both as the next argument and after an equals sign, mixed with flags that take
    // none. An option that swallowed one argument too many or too few would shift those after it
    // and show up below.
    const auto r = Parse({"--headless",
                          "--data-dir",
                          "d",
                          "--settings=s.json",
                          "--frames",
                          "120",
                          "--fixed-dt",
                          "16.5",
                          "--screenshot",
                          "shot.png",
                          "--screenshot-every=300",
                          "--size",
                          "540x960",
                          "--safe-area",
                          "80,40,0,0",
                          "--render-all",
                          "--autoplay=lose",
                          "--input",
                          "in.json",
                          "--stats",
                          "vitals.json"});
    ASSERT_EQ(r.error, "");
    const AppOptions& o = r.options;
    EXPECT_TRUE(o.host.headless);
    EXPECT_TRUE(o.host.renderAll);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.settings, "s.json");
    EXPECT_EQ(o.host.frames, 120);
    EXPECT_EQ(o.host.fixedDtMs, 16.5);
    // A path given by name is kept although --screenshot-every is present too; the next test shows
    // the path used when only the interval is given.
    EXPECT_EQ(o.host.screenshot, "shot.png");
    EXPECT_EQ(o.host.screenshotEvery, 300);
    EXPECT_EQ(o.host.width, 540);
    EXPECT_EQ(o.host.height, 960);
    EXPECT_EQ(o.host.safeArea, (SafeAreaInsets{80, 40, 0, 0}));
    EXPECT_EQ(o.autoplay, "lose");
    EXPECT_EQ(o.input, "in.json");
    EXPECT_EQ(o.host.statsFile, "vitals.json");
}

TEST(AppOptions, DefaultsArePhonePortraitInAWindow) {
    // Without a value, --autoplay means "win".
    const auto r = Parse({"--autoplay"});
    ASSERT_EQ(r.error, "");
    EXPECT_FALSE(r.options.host.headless);
    EXPECT_EQ(r.options.host.width, 720);
    EXPECT_EQ(r.options.host.height, 1280);
    // Zero stands for no --frames at all; given explicitly it is refused in the next test.
    EXPECT_EQ(r.options.host.frames, 0);
    EXPECT_EQ(r.options.autoplay, "win");
    EXPECT_EQ(Parse({"--screenshot-every", "10"}).options.host.screenshot, "shots/f.png");
}

TEST(AppOptions, RejectsBadCommandLinesNamingTheOption) {
    struct Case {
        std::vector<std::string_view> args;
        const char* mentions;
    };
    // Numbers must be whole and in range: "12x" has a trailing letter, "0x10" is a width of 0 and
    // not hexadecimal, and "nan" needs its own care because comparing it with any limit is false.
    const Case cases[] = {
        {{"--bogus"}, "\"--bogus\""},
        {{"--frames"}, "--frames needs"},
        {{"--frames", "0"}, "--frames: \"0\""},
        {{"--frames", "12x"}, "--frames: \"12x\""},
        {{"--frames", "-3"}, "--frames"},
        {{"--fixed-dt", "0"}, "--fixed-dt"},
        {{"--fixed-dt", "nan"}, "--fixed-dt"},
        {{"--size", "720"}, "--size: \"720\""},
        {{"--size", "0x10"}, "--size"},
        {{"--size", "720x1280x3"}, "--size"},
        {{"--size", "99999x10"}, "--size"},
        {{"--safe-area", "1,2,3"}, "--safe-area"},
        {{"--safe-area", "1,2,3,4,5"}, "--safe-area"},
        {{"--safe-area", "1,-2,3,4"}, "--safe-area"},
        {{"--data-dir="}, "--data-dir"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--autoplay=maybe"}, "\"maybe\""},
        {{"headless"}, "\"headless\""},
    };
    for (const Case& c : cases) {
        const auto r = Parse(c.args);
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.args.front() << " gave: " << r.error;
    }
}

}  // namespace
}  // namespace tt
