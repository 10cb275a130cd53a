// bake-music: renders the game's music loops from their scores (assets/music/*.json) with a General
// MIDI synthesizer and sound font, and encodes each as an Ogg Vorbis file that loops seamlessly. Run
// by the build; see docs/ARCHITECTURE.md "Content".
#include <fluidsynth.h>
#include <fmt/format.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/bake-music/Score.h"

namespace {

using namespace tt::music;
namespace fs = std::filesystem;

constexpr int kSampleRate = 44100;
// Channels count from 0 here, so this is the one MIDI users call channel 10.
constexpr int kPercussionChannel = 9;  // General MIDI's drum channel
constexpr double kTailSeconds = 3.0;   // notes ringing past the loop's end sound again at its start
// The loudest sample of the finished loop. Lossy encoding can overshoot the peaks it is given, and
// this leaves room below full scale.
constexpr float kPeak = 0.85f;

struct Stereo {
    std::vector<float> left, right;
};

// A key going down or up, at a sample counted from the start of the render. The velocity matters
// only when on is true.
struct Event {
    std::int64_t sample;
    bool on;
    int channel, key, velocity;
};

// Renders the score once, then folds what rings on past its end back onto its start, so that the
// file played in a loop has no seam.
Stereo Render(const Score& score, const fs::path& soundFont) {
    // Declared before the synthesizer so that it is destroyed after it: the synthesizer uses these
    // settings for as long as it lives.
    std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> settings(new_fluid_settings(),
                                                                                 delete_fluid_settings);
    fluid_settings_setnum(settings.get(), "synth.sample-rate", kSampleRate);
    // This does not decide how loud the file is, since the loop is scaled to kPeak at the end.
    fluid_settings_setnum(settings.get(), "synth.gain", 0.5);
    fluid_settings_setint(settings.get(), "synth.reverb.active", 1);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
    std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)> synth(new_fluid_synth(settings.get()),
                                                                        delete_fluid_synth);
    if (!synth) throw std::runtime_error("the synthesizer could not be created");
    // The font has to be loaded before the program changes below, which choose their instruments
    // from it.
    if (fluid_synth_sfload(synth.get(), soundFont.c_str(), 1) == FLUID_FAILED)
        throw std::runtime_error(fmt::format("{}: not a readable sound font", soundFont.string()));

    // At tempo 120 a beat is 22050 samples, so 8 bars of 4 beats make a loop of 705600 samples, or
    // 16 seconds.
    const double samplesPerBeat = kSampleRate * 60.0 / score.tempo;
    const auto loopSamples = static_cast<std::int64_t>(std::llround(score.Beats() * samplesPerBeat));
    std::vector<Event> events;
    int melodic = 0;
    for (const Track& track : score.tracks) {
        int channel = kPercussionChannel;
        if (!track.percussion) {
            // melodic is the next free channel and steps over the drum channel: the first nine
            // melodic tracks get 0 to 8, the tenth gets 10. That leaves room for 15; a sixteenth
            // would get channel 16 and throws.
            channel = melodic == kPercussionChannel ? ++melodic : melodic;
            ++melodic;
            if (channel > 15) throw std::runtime_error("more melodic tracks than MIDI channels");
            fluid_synth_program_change(synth.get(), channel, track.program);
        }
        // Controller 7 is the channel volume and 10 the pan. Percussion tracks share one channel
        // and all of this is sent before rendering starts, so the last such track sets both for
        // all of them.
        fluid_synth_cc(synth.get(), channel, 7, track.volume);
        fluid_synth_cc(synth.get(), channel, 10, track.pan);
        for (const Note& note : track.notes) {
            // Rounded from the absolute beat and not added up note by note, so rounding errors do
            // not build up along the loop.
            const auto on = static_cast<std::int64_t>(std::llround(note.startBeat * samplesPerBeat));
            // A hair short of the full length, so repeated notes are heard as two.
            const auto off = static_cast<std::int64_t>(
                std::llround((note.startBeat + note.beats) * samplesPerBeat - kSampleRate * 0.01));
            events.push_back({on, true, channel, note.key, track.velocity});
            // A one-beat note at tempo 120 starting at 0 ends at 22050 - 441 = 21609. For a note
            // shorter than those 441 samples the end would fall before its start, so it is held
            // for at least one sample.
            events.push_back({std::max(on + 1, off), false, channel, note.key, 0});
        }
    }
    // Offs before ons at the same moment, so a note struck again is not cut by its own end.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        // Events that tie on both tests keep the order in which the tracks added them, because the
        // sort is stable.
        return a.sample != b.sample ? a.sample < b.sample : (!a.on && b.on);
    });

    const auto total = loopSamples + static_cast<std::int64_t>(kTailSeconds * kSampleRate);
    Stereo full{std::vector<float>(static_cast<std::size_t>(total)),
                std::vector<float>(static_cast<std::size_t>(total))};
    std::int64_t at = 0;
    // Renders from where the last call stopped up to the given sample, in blocks of at most 4096,
    // and does nothing if that point is already reached. A note event affects only what is
    // rendered after it, so the sound must be brought up to the event's time before the event is
    // sent.
    auto renderTo = [&](std::int64_t until) {
        while (at < until) {
            const int block = static_cast<int>(std::min<std::int64_t>(until - at, 4096));
            const auto offset = static_cast<std::size_t>(at);
            fluid_synth_write_float(synth.get(), block, full.left.data() + offset, 0, 1,
                                    full.right.data() + offset, 0, 1);
            at += block;
        }
    };
    for (const Event& e : events) {
        // The limit keeps the rendering inside the two buffers, which hold total samples each.
        renderTo(std::min(e.sample, total));
        if (e.on)
            fluid_synth_noteon(synth.get(), e.channel, e.key, e.velocity);
        else
            fluid_synth_noteoff(synth.get(), e.channel, e.key);
    }
    // No event is left by now; this renders what still rings, up to the end of the tail.
    renderTo(total);

    Stereo loop{std::vector<float>(full.left.begin(), full.left.begin() + loopSamples),
                std::vector<float>(full.right.begin(), full.right.begin() + loopSamples)};
    // Added to the start, not copied over it. With a 16-second loop, sample 705600 lands on 0. The
    // modulo serves loops shorter than the tail: a 2-second loop has 88200 samples, so its 132300
    // tail samples go round one and a half times.
    for (std::int64_t i = loopSamples; i < total; ++i) {
        const auto to = static_cast<std::size_t>((i - loopSamples) % loopSamples);
        loop.left[to] += full.left[static_cast<std::size_t>(i)];
        loop.right[to] += full.right[static_cast<std::size_t>(i)];
    }
    // Measured after the fold, which can make the start louder. One gain for both sides keeps the
    // stereo balance, and a peak of 0 has to be refused before the division.
    float peak = 0;
    for (std::size_t i = 0; i < loop.left.size(); ++i)
        peak = std::max({peak, std::abs(loop.left[i]), std::abs(loop.right[i])});
    if (peak <= 0) throw std::runtime_error("the score renders as silence");
    const float gain = kPeak / peak;
    for (std::size_t i = 0; i < loop.left.size(); ++i) loop.left[i] *= gain, loop.right[i] *= gain;
    return loop;
}

// Without flush only pages that libogg considers full are written, and the rest waits for later
// packets. With flush whatever is waiting goes out, even as a short page.
void WritePages(ogg_stream_state& stream, std::ofstream& out, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }
}

// Feeds the audio through the Vorbis encoder in chunks: samples become blocks, blocks become
// packets, and packets are gathered into Ogg pages.
void EncodeOgg(const Stereo& audio, const fs::path& path, const std::string& title) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, kSampleRate, 0.4f) != 0)
        throw std::runtime_error("the Vorbis encoder refused its settings");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", title.c_str());
    vorbis_comment_add_tag(&comment, "ENCODER", "bake-music");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x54540001);  // a fixed serial: the same score gives the same file

    // Written beside the target and renamed at the end, so a failure on the way leaves any earlier
    // file as it was. concat changes the path it is called on, hence the copy.
    const fs::path temporary = fs::path(path).concat(".tmp");
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error(fmt::format("{}: cannot be written", temporary.string()));
    ogg_packet header, headerComment, headerCode;
    // A decoder needs these three packets first and in this order. They are flushed below because
    // Vorbis audio has to begin on a fresh page.
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    WritePages(stream, out, true);

    constexpr std::size_t kChunk = 4096;
    // Makes one pass more than the audio needs: 10000 samples go in as 4096, 4096, 1808 and then
    // 0. Reporting 0 samples tells the encoder that the stream ends, and the inner loop then
    // drains its last blocks before the break.
    for (std::size_t from = 0;; from += kChunk) {
        const std::size_t count = from < audio.left.size() ? std::min(kChunk, audio.left.size() - from) : 0;
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            std::copy_n(audio.left.begin() + static_cast<std::ptrdiff_t>(from), count, buffer[0]);
            std::copy_n(audio.right.begin() + static_cast<std::ptrdiff_t>(from), count, buffer[1]);
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is taken here, since the bitrate management hands them out through the
            // flush call below. One block may give none at once.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                WritePages(stream, out, false);
            }
        }
        if (count == 0) break;
    }
    WritePages(stream, out, true);
    // Taken down in the reverse order of the setup; info goes last because the encoder state
    // refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // Closing writes out what is still buffered, so the test comes after it. A stream's error
    // state stays set, so this single test covers all the writes above.
    out.close();
    if (!out) throw std::runtime_error(fmt::format("{}: writing failed", temporary.string()));
    fs::rename(temporary, path);
}

int Usage() {
    std::fprintf(stderr, "usage: bake-music --soundfont FILE.sf2 --out DIR SCORE.json...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path soundFont, out;
    std::vector<fs::path> scores;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option in last place has no value, fails both of these tests and ends in Usage,
        // because it still starts with two dashes.
        if (arg == "--soundfont" && i + 1 < argc)
            soundFont = argv[++i];
        else if (arg == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (!arg.starts_with("--"))
            scores.emplace_back(arg);
        else
            return Usage();
    }
    if (soundFont.empty() || out.empty() || scores.empty()) return Usage();
    // The synthesizer's own messages (sound font details) are of no use in a build log.
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    // Only warnings, information and debug output are silenced; the library's error messages still
    // appear.
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    try {
        fs::create_directories(out);
        for (const fs::path& path : scores) {
            const Score score = LoadScore(path);
            // "music/town.json" becomes "town.ogg" in the output directory with the title "town".
            // The source directory is dropped, so scores need different file names or a later one
            // replaces an earlier one.
            const fs::path target = out / path.filename().replace_extension(".ogg");
            EncodeOgg(Render(score, soundFont), target, path.stem().string());
            std::printf("bake-music: %s, %.1f s loop\n", target.string().c_str(), score.Seconds());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bake-music: %s\n", e.what());
        return 1;
    }
    return 0;
}
