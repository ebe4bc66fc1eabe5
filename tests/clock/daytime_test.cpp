/*
 * Tests the daytime-protocol client's pure parts. ParseDaytimeReply turns a reply into either a
 * DaytimeReading or a DaytimeFault, and DaytimeAccumulator gathers socket data until a line is
 * complete or too long. The offset functions turn a reading into the server's time at arrival, a
 * rounded offset in seconds and a Chinese status line. ParseServerAddress reads the host and port,
 * falling back to time.nist.gov on port 13. Results are variants, so each test checks which
 * alternative is held before reading it.
 */
#include "clock/daytime.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrell {
namespace {

using namespace std::chrono;

// Builds a UTC instant from civil fields through sys_days, so leap days come from the chrono
// calendar.
sys_seconds Utc(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    return sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

struct GoodReply {
    const char* name;
    std::string reply;
    sys_seconds utc;
};

class GoodReplies : public testing::TestWithParam<GoodReply> {};

TEST_P(GoodReplies, GiveTheServersTime) {
    const DaytimeResult result = ParseDaytimeReply(GetParam().reply);
    // On failure the message names the fault. Comparing FormatUtc texts shows both instants in
    // readable form.
    ASSERT_TRUE(std::holds_alternative<DaytimeReading>(result))
        << DaytimeFaultMessage(std::get<DaytimeFault>(result));
    EXPECT_EQ(FormatUtc(std::get<DaytimeReading>(result).utc), FormatUtc(GetParam().utc));
}

// The replies follow the NIST layout: MJD, YY-MM-DD, time, three flags, the advance in
// milliseconds and UTC(NIST). Two-digit years are read as 20YY, and the MJD must agree with that:
// 88068 is 2099-12-31.
INSTANTIATE_TEST_SUITE_P(
    Daytime, GoodReplies,
    testing::Values(GoodReply{"Example", "\n52004 01-04-05 12:34:56 50 0 0 50.0 UTC(NIST) * \n",
                              Utc(2001, 4, 5, 12, 34, 56)},
                    GoodReply{"YearNinetyNine", "\n88068 99-12-31 23:59:59 00 0 0 888.8 UTC(NIST) *\n",
                              Utc(2099, 12, 31, 23, 59, 59)},
                    GoodReply{"LeapDay", "\n60369 24-02-29 00:00:00 00 0 0 0 UTC(NIST) #\n",
                              Utc(2024, 2, 29, 0, 0, 0)},
                    GoodReply{"NoMarkAfterNist", "\n51544 00-01-01 00:00:00 00 0 0 50.0 UTC(NIST)\n",
                              Utc(2000, 1, 1, 0, 0, 0)},
                    GoodReply{"CarriageReturnAndTrailingData",
                              "\n52004 01-04-05 12:34:56 50 1 0 50.0 UTC(NIST) *\r\nmore\n",
                              Utc(2001, 4, 5, 12, 34, 56)}),
    [](const testing::TestParamInfo<GoodReply>& info) { return std::string(info.param.name); });

struct BadReply {
    const char* name;
    std::string reply;
    DaytimeFault fault;
};

class BadReplies : public testing::TestWithParam<BadReply> {};

TEST_P(BadReplies, SetNothingAndSayWhy) {
    const DaytimeResult result = ParseDaytimeReply(GetParam().reply);
    ASSERT_TRUE(std::holds_alternative<DaytimeFault>(result));
    EXPECT_EQ(std::get<DaytimeFault>(result), GetParam().fault)
        << DaytimeFaultMessage(std::get<DaytimeFault>(result));
}

// This literal holds a NUL byte before the label. Taking sizeof minus one keeps the NUL and drops
// only the terminator, where building from a plain char pointer would stop at the NUL.
constexpr char kNulText[] = "\n52004 01-04-05 12:34:56 50 0 0 50.0\0UTC(NIST) *\n";
const std::string kNul(kNulText, sizeof kNulText - 1);

// The framing faults come first: no data, no leading line feed, or no final line feed. A line
// without any colon gives NoColon, and other layout errors give Malformed. Then the label, the
// health flag, the field ranges and the MJD each have their own fault. MjdOfLastCentury fails
// because 51543 is 1999-12-31 while 99 is read as 2099.
INSTANTIATE_TEST_SUITE_P(
    Daytime, BadReplies,
    testing::Values(
        BadReply{"Empty", "", DaytimeFault::NoReply},
        BadReply{"NoLeadingLineFeed", "52004 01-04-05 12:34:56 50 0 0 50.0 UTC(NIST) *\n",
                 DaytimeFault::NoLeadingLineFeed},
        BadReply{"Unterminated", "\n52004 01-04-05 12:34:56 50 0 0 50.0 UTC(NIST) *",
                 DaytimeFault::Unterminated},
        BadReply{"OnlyLineFeeds", "\n\n", DaytimeFault::NoColon},
        BadReply{"NoColon", "\nhello there\n", DaytimeFault::NoColon},
        BadReply{"ColonAtTheStart", "\n:\n", DaytimeFault::Malformed},
        BadReply{"FieldsBeforeTheBuffer", "\n12:34:56\n", DaytimeFault::Malformed},
        BadReply{"ShortTime", "\n52004 01-04-05 12:34 50 0 0 50.0 UTC(NIST) *\n", DaytimeFault::Malformed},
        BadReply{"BlankInsideField", "\n52004 01-04- 5 12:34:56 50 0 0 50.0 UTC(NIST) *\n",
                 DaytimeFault::Malformed},
        BadReply{"SignedField", "\n52004 01-04-05 12:-4:56 50 0 0 50.0 UTC(NIST) *\n",
                 DaytimeFault::Malformed},
        BadReply{"ExtraWord", "\n52004 01-04-05 12:34:56 50 0 0 50.0 UTC(NIST) * x\n",
                 DaytimeFault::Malformed},
        BadReply{"NulByte", kNul, DaytimeFault::Malformed},
        BadReply{"HighBytes", "\n52004 01-04-05 12:34:56 50 0 0 50.0 UTC(NIST) \xe2\x80\xa2\n",
                 DaytimeFault::Malformed},
        BadReply{"OtherLab", "\n52004 01-04-05 12:34:56 50 0 0 50.0 UTC(USNO) *\n", DaytimeFault::NotNist},
        BadReply{"Unhealthy", "\n52004 01-04-05 12:34:56 50 0 2 50.0 UTC(NIST) *\n", DaytimeFault::Unhealthy},
        BadReply{"MonthThirteen", "\n52004 01-13-05 12:34:56 50 0 0 50.0 UTC(NIST) *\n",
                 DaytimeFault::OutOfRange},
        BadReply{"MonthZero", "\n52004 01-00-05 12:34:56 50 0 0 50.0 UTC(NIST) *\n",
                 DaytimeFault::OutOfRange},
        BadReply{"FebruaryThirtieth", "\n52004 01-02-30 12:34:56 50 0 0 50.0 UTC(NIST) *\n",
                 DaytimeFault::OutOfRange},
        BadReply{"NotALeapYear", "\n60004 23-02-29 12:34:56 50 0 0 50.0 UTC(NIST) *\n",
                 DaytimeFault::OutOfRange},
        BadReply{"Hour24", "\n52004 01-04-05 24:00:00 50 0 0 50.0 UTC(NIST) *\n", DaytimeFault::OutOfRange},
        BadReply{"Minute60", "\n52004 01-04-05 12:60:00 50 0 0 50.0 UTC(NIST) *\n", DaytimeFault::OutOfRange},
        BadReply{"LeapSecond", "\n52004 01-04-05 23:59:60 50 1 0 50.0 UTC(NIST) *\n",
                 DaytimeFault::OutOfRange},
        BadReply{"MjdOneOff", "\n52005 01-04-05 12:34:56 50 0 0 50.0 UTC(NIST) *\n",
                 DaytimeFault::MjdMismatch},
        BadReply{"MjdOfLastCentury", "\n51543 99-12-31 12:34:56 50 0 0 50.0 UTC(NIST) *\n",
                 DaytimeFault::MjdMismatch}),
    [](const testing::TestParamInfo<BadReply>& info) { return std::string(info.param.name); });

// The advance's whole part once overflowed an int on a long field.
TEST(Daytime, ReadsTheAdvanceWhateverItsLength) {
    const DaytimeResult usual = ParseDaytimeReply("\n52004 01-04-05 12:34:56 50 0 0 888.8 UTC(NIST) *\n");
    ASSERT_TRUE(std::holds_alternative<DaytimeReading>(usual));
    EXPECT_DOUBLE_EQ(std::get<DaytimeReading>(usual).advanceMs, 888.8);
    // A whole part of 15 digits must still read as a double.
    const DaytimeResult longField =
        ParseDaytimeReply("\n52004 01-04-05 12:34:56 50 0 0 123456789012345.5 UTC(NIST) *\n");
    ASSERT_TRUE(std::holds_alternative<DaytimeReading>(longField));
    EXPECT_DOUBLE_EQ(std::get<DaytimeReading>(longField).advanceMs, 123456789012345.5);
}

const std::string kReply = "\n52004 01-04-05 12:34:56 50 0 0 50.0 UTC(NIST) *\n";

TEST(DaytimeAccumulator, TakesAReplyInPiecesOfAnySize) {
    // Every piece size is tried, from one byte to the whole reply, and substr clamps the last
    // piece to what remains.
    for (std::size_t piece = 1; piece <= kReply.size(); ++piece) {
        DaytimeAccumulator accumulator;
        std::size_t fed = 0;
        // Append returns true once the reply is complete, which stops the feeding.
        while (fed < kReply.size() && !accumulator.Append(std::string_view(kReply).substr(fed, piece)))
            fed += piece;
        ASSERT_TRUE(accumulator.complete()) << "pieces of " << piece;
        const DaytimeResult result = accumulator.Result();
        ASSERT_TRUE(std::holds_alternative<DaytimeReading>(result)) << "pieces of " << piece;
        EXPECT_EQ(FormatUtc(std::get<DaytimeReading>(result).utc), "2001-04-05T12:34:56Z");
    }
}

TEST(DaytimeAccumulator, WaitsForTheLineEndThenIgnoresMore) {
    DaytimeAccumulator accumulator;
    EXPECT_FALSE(accumulator.Append("\n"));
    EXPECT_FALSE(accumulator.Append("52004 01-04-05 12:34:56"));
    // What the server sent before closing is judged as it stands.
    EXPECT_EQ(std::get<DaytimeFault>(accumulator.Result()), DaytimeFault::Unterminated);
    // Once the line end arrives Append returns true, and more data after that, even 10000 bytes,
    // changes nothing.
    EXPECT_TRUE(accumulator.Append(" 50 0 0 50.0 UTC(NIST) *\n\n99999 garbage"));
    EXPECT_TRUE(accumulator.Append(std::string(10000, 'x')));
    EXPECT_TRUE(std::holds_alternative<DaytimeReading>(accumulator.Result()));
    // Clear returns to the empty state, whose Result is NoReply.
    accumulator.Clear();
    EXPECT_FALSE(accumulator.complete());
    EXPECT_EQ(std::get<DaytimeFault>(accumulator.Result()), DaytimeFault::NoReply);
}

TEST(DaytimeAccumulator, CutsAnEndlessReplyOff) {
    DaytimeAccumulator accumulator;
    bool complete = false;
    std::size_t sent = 1;
    // A server that keeps sending without a line end.
    accumulator.Append("\n");
    // sent counts the bytes fed so far, in steps of ten. The cap of 100000 only ends the loop if
    // the accumulator never gives up.
    for (; !complete && sent < 100000; sent += 10) complete = accumulator.Append("123456789 ");
    EXPECT_TRUE(complete);
    // Completion must come within one piece of kLimit.
    EXPECT_LE(sent, DaytimeAccumulator::kLimit + 10);
    EXPECT_EQ(std::get<DaytimeFault>(accumulator.Result()), DaytimeFault::TooLong);

    // One huge piece holding a line end beyond the limit is cut off too.
    DaytimeAccumulator huge;
    // The line end arrives in this same piece, but after 1002 bytes, so the result is TooLong and
    // not a reading.
    EXPECT_TRUE(huge.Append("\n" + std::string(1000, '1') + "\n"));
    EXPECT_EQ(std::get<DaytimeFault>(huge.Result()), DaytimeFault::TooLong);
}

TEST(DaytimeAccumulator, ReplyWithoutLeadingLineFeedEndsAtItsFirstLine) {
    DaytimeAccumulator accumulator;
    // Without the leading line feed, the first line feed ends the reply at once.
    EXPECT_TRUE(accumulator.Append("52004 01-04-05 12:34:56 50 0 0 50.0 UTC(NIST) *\n"));
    EXPECT_EQ(std::get<DaytimeFault>(accumulator.Result()), DaytimeFault::NoLeadingLineFeed);
}

TEST(ServerOffset, RoundsServerMinusLocalToWholeSeconds) {
    const sys_seconds server = Utc(2001, 4, 5, 12, 34, 56);
    struct Case {
        milliseconds localMinusServer;
        std::int64_t offset;
    };
    // The server's second is taken at its middle: half a second after the stamp.
    const Case cases[] = {{milliseconds{0}, 0},        {milliseconds{900}, 0},   {milliseconds{-400}, 1},
                          {milliseconds{3400}, -3},    {milliseconds{-3600}, 4}, {hours{-1}, 3600},
                          {hours{24 * 365}, -31536000}};
    // offset = round(server + 500 ms - local). For local-server of 900 ms this gives -400 → 0, for
    // -400 ms it gives 900 → 1, for 3400 ms -2900 → -3, and for -3600 ms 4100 → 4.
    for (const Case& c : cases) {
        // Casting to system_clock's own duration gives the local-time type that
        // ServerOffsetSeconds takes.
        const auto local = time_point_cast<system_clock::duration>(server + c.localMinusServer);
        EXPECT_EQ(ServerOffsetSeconds(server, local), c.offset) << c.localMinusServer.count() << " ms";
    }
    // A positive offset means the local clock is behind (慢) and a negative one ahead (快). Zero has
    // its own wording.
    EXPECT_EQ(OffsetStatus(3), "本机时间比服务器慢 3 秒");
    EXPECT_EQ(OffsetStatus(-42), "本机时间比服务器快 42 秒");
    EXPECT_EQ(OffsetStatus(0), "本机时间与服务器相差不到 1 秒");
}

// Offsets far beyond a minute are written in days, hours, minutes and seconds.
// The line's second, its middle, the server's advance taken back and half the
// measured round trip put on; a hostile advance counts for no more than a second.
TEST(ServerOffset, TheServersTimeAtArrivalIsTheMiddleOfItsSecondLessItsAdvancePlusTheWayHere) {
    const struct {
        const char* what;
        double advanceMs;
        milliseconds roundTrip;
        milliseconds pastTheSecond;
    } cases[] = {
        {"the usual 50 ms, no round trip", 50.0, milliseconds{0}, milliseconds{450}},
        {"the usual 50 ms, 300 ms there and back", 50.0, milliseconds{300}, milliseconds{600}},
        {"no advance", 0.0, milliseconds{0}, milliseconds{500}},
        {"an advance past the half second", 888.8, milliseconds{0}, milliseconds{-389}},
        {"an advance of ages", 123456789012345.5, milliseconds{0}, milliseconds{-500}},
    };
    const sys_seconds named = Utc(2001, 4, 5, 12, 34, 56);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DaytimeReading reading{named, 52004, c.advanceMs};
        const auto at = ServerTimeAtArrival(reading, c.roundTrip);
        // The expected value is 500 ms, less the advance, plus half the round trip. 50 ms and 300
        // ms give 500-50+150 = 600, and 888.8 gives -388.8, which rounds to -389. The huge advance
        // is capped at 1000 ms, giving -500.
        EXPECT_EQ(round<milliseconds>(at - named), c.pastTheSecond);
    }
}

TEST(ServerOffset, AClockWithinHalfASecondIsAsRightAsTheLineCanTell) {
    // The bound is inclusive: ±500 ms is within the line's resolution and ±501 ms is not.
    for (const auto offset : {milliseconds{0}, milliseconds{499}, milliseconds{500}, milliseconds{-500}})
        EXPECT_TRUE(WithinDaytimeResolution(offset)) << offset.count();
    for (const auto offset : {milliseconds{501}, milliseconds{-501}, milliseconds{3'600'000}})
        EXPECT_FALSE(WithinDaytimeResolution(offset)) << offset.count();
}

TEST(ServerOffset, IsWrittenInDaysHoursMinutesAndSeconds) {
    const struct {
        std::int64_t seconds;
        const char* text;
    } rows[] = {{59, "本机时间比服务器慢 59 秒"},
                {-60, "本机时间比服务器快 1 分"},
                {3700, "本机时间比服务器慢 1 小时 1 分 40 秒"},
                {2303683200, "本机时间比服务器慢 26663 天"},
                {-2303686805, "本机时间比服务器快 26663 天 1 小时 5 秒"},
                {INT64_MIN, "本机时间比服务器快 106751991167300 天 15 小时 30 分 8 秒"}};
    // Units that come out zero are left out, so -60 reads as 1 分 alone, and 2303683200 is exactly
    // 26663 days. The magnitude of INT64_MIN does not fit in a positive int64, yet its full figure
    // must still be written.
    for (const auto& row : rows) EXPECT_EQ(OffsetStatus(row.seconds), row.text) << row.seconds;
    // Confirmation is needed only beyond one hour either way: 3600 does not need it, 3601 does.
    EXPECT_FALSE(NeedsConfirmation(3600));
    EXPECT_FALSE(NeedsConfirmation(-3600));
    EXPECT_TRUE(NeedsConfirmation(3601));
    EXPECT_TRUE(NeedsConfirmation(-2303683200));
}

TEST(ServerAddress, ReadsHostAndPort) {
    struct Case {
        const char* text;
        const char* host;  // nullptr: not an address
        std::uint16_t port;
    };
    // Empty text gives the default server. An unbracketed host with several colons is taken whole
    // as an IPv6 host on port 13, and a port after an IPv6 host needs brackets. Ports 0 and 65536,
    // non-digits, a missing host and spaces are all refused.
    const Case cases[] = {
        {"", "time.nist.gov", 13},
        {"example.test", "example.test", 13},
        {"127.0.0.1:1313", "127.0.0.1", 1313},
        {"[::1]:99", "::1", 99},
        {"::1", "::1", 13},
        {"[::1]", "::1", 13},
        {"host:", nullptr, 0},
        {"host:0", nullptr, 0},
        {"host:65536", nullptr, 0},
        {"host:12a", nullptr, 0},
        {":13", nullptr, 0},
        {"[::1", nullptr, 0},
        {"[::1]13", nullptr, 0},
        {"two words", nullptr, 0},
    };
    for (const Case& c : cases) {
        const std::optional<ServerAddress> address = ParseServerAddress(c.text);
        if (c.host == nullptr) {
            EXPECT_FALSE(address) << c.text;
            continue;
        }
        ASSERT_TRUE(address) << c.text;
        EXPECT_EQ(address->host, c.host) << c.text;
        EXPECT_EQ(address->port, c.port) << c.text;
    }
}

}  // namespace
}  // namespace vantrell
