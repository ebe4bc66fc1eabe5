#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/recording_sound.h"

namespace vantrell::platform {
namespace {

// A 46-byte mono 8-bit PCM WAVE at 8000 Hz holding two copies of sample, so the RIFF size is 46 -
// 8 = 38; different sample values give images that compare unequal, letting Recognise tell them
// apart.
std::vector<std::uint8_t> TinyWave(std::uint8_t sample) {
    std::vector<std::uint8_t> b = {'R',  'I',  'F', 'F', 38,   0,    0, 0, 'W',    'A',   'V', 'E',
                                   'f',  'm',  't', ' ', 16,   0,    0, 0, 1,      0,     1,   0,
                                   0x40, 0x1F, 0,   0,   0x40, 0x1F, 0, 0, 1,      0,     8,   0,
                                   'd',  'a',  't', 'a', 2,    0,    0, 0, sample, sample};
    return b;
}

TEST(RecordingSound, RecordsPlaysByNameAndMode) {
    RecordingSound sound;
    const auto one = TinyWave(1), two = TinyWave(2), unknown = TinyWave(3);
    const std::vector<std::uint8_t> broken = {'R', 'I', 'F', 'F'};
    sound.Recognise("yi1", one);
    sound.Recognise("er4", two);

    EXPECT_TRUE(sound.PlayAsync(one));
    EXPECT_TRUE(sound.PlaySync(two));
    EXPECT_TRUE(sound.PlayAsync(unknown));
    EXPECT_FALSE(sound.PlayAsync(broken));
    sound.SetOutputDeviceCount(0);
    EXPECT_FALSE(sound.PlayAsync(one));

    // Every call is recorded, even one that returns false: the broken image and the unrecognised
    // one both get an empty name, and the play refused for lack of devices still appears as "yi1".
    EXPECT_EQ(sound.names(), (std::vector<std::string>{"yi1", "er4", "", "", "yi1"}));
    ASSERT_EQ(sound.played().size(), 5u);
    EXPECT_FALSE(sound.played()[0].synchronous);
    EXPECT_TRUE(sound.played()[1].synchronous);
    EXPECT_EQ(sound.played()[2].wave, unknown);
    EXPECT_FALSE(sound.played()[3].playable);
}

TEST(RecordingSound, SyncPlayRunsPendingEventsOnce) {
    RecordingSound sound;
    const auto one = TinyWave(1), two = TinyWave(2);
    sound.Recognise("yi1", one);
    sound.Recognise("equal", two);
    int runs = 0;
    // An event that itself plays synchronously must not run the events again.
    sound.WhilePlayingSync([&] {
        ++runs;
        sound.PlaySync(one);
    });
    sound.PlaySync(two);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(sound.names(), (std::vector<std::string>{"equal", "yi1"}));
}

// As the real player: a sound plays until it has played out, is cut off by the
// next one or is stopped, and each end is told once.
TEST(RecordingSound, PlaysUntilPlayedOutCutOffOrStoppedAndTellsEachEnd) {
    RecordingSound sound;
    const auto one = TinyWave(1), two = TinyWave(2);
    const std::vector<std::uint8_t> broken = {'R', 'I', 'F', 'F'};
    int ends = 0;
    sound.OnFinished([&ends] { ++ends; });

    EXPECT_TRUE(sound.PlayAsync(one));
    EXPECT_TRUE(sound.IsPlaying());
    EXPECT_EQ(ends, 0);
    // Starting a second sound reports the first one's end at once.
    EXPECT_TRUE(sound.PlayAsync(two));
    EXPECT_EQ(ends, 1);
    sound.FinishPlaying();
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_EQ(ends, 2);
    // With nothing playing, FinishPlaying reports no further end.
    sound.FinishPlaying();
    EXPECT_EQ(ends, 2);

    EXPECT_TRUE(sound.PlayAsync(one));
    sound.Stop();
    EXPECT_EQ(ends, 3);
    EXPECT_FALSE(sound.PlayAsync(broken));
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_TRUE(sound.PlaySync(two));
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_EQ(ends, 4);

    // Only play 1, finished by FinishPlaying, and play 4, a synchronous play, count as played out;
    // play 0 was cut off, play 2 stopped and play 3 broken.
    ASSERT_EQ(sound.played().size(), 5u);
    EXPECT_FALSE(sound.played()[0].playedOut);
    EXPECT_TRUE(sound.played()[1].playedOut);
    EXPECT_FALSE(sound.played()[2].playedOut);
    EXPECT_FALSE(sound.played()[3].playedOut);
    EXPECT_TRUE(sound.played()[4].playedOut);
    EXPECT_EQ(sound.stops(), 1);
}

}  // namespace
}  // namespace vantrell::platform
