/*
 * Implements the services the engine takes from outside: logs, clocks, random numbers, web
 * requests and audio. Beside the system clock and stderr stand versions that record calls or give
 * set answers, so a run can be repeated and inspected. Calendar work rests on one pair of
 * day-count conversions, used for dates and for checking parsed times. Random draws all come from
 * Random::next, so the order of calls decides the values.
 */
#include "platform/services.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

// ---- log ----

void CapturingLog::write(const std::string& text) {
    // Kept before forwarding, and the forward log is optional.
    lines.push_back(text);
    if (forward_) forward_->write(text);
}

// Searches each line alone, so text split over two writes is not found.
bool CapturingLog::contains(const std::string& part) const {
    for (const std::string& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

void StderrLog::write(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

// ---- clock ----

namespace {
// Days since 1970-01-01 to a civil date (proleptic Gregorian), valid for any int64 day.
CalendarDate civilFromDays(int64_t z) {
    // Moves day 0 to 1 March of year 0, which puts the leap day at the end of the counted year.
    // Day 0 becomes 719468: era 4, year 369 of it, day 306, which is 1 January 1970.
    z += 719468;
    // Division truncates toward zero, so negative days are shifted first to round down. An era is
    // 400 years, or 146097 days.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the year that began the March before, so they add one.
    return {int(y + (m <= 2)), int(m), int(d)};
}

// The inverse of civilFromDays. It does not refuse a day past the month's end: 31 April gives the
// same count as 1 May.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}

// Rounds down where plain division rounds toward zero: -1 ms must fall on day -1, 31 December
// 1969, not on day 0.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
} // namespace

CalendarDate dateFromUtcMillis(int64_t utcMillis) { return civilFromDays(floorDiv(utcMillis, 86400000)); }

int64_t SystemClock::utcNowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

CalendarDate SystemClock::localDate() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    // The two calls take their arguments in opposite order; both fill the caller's own struct.
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// The offset is added before the day is cut, so local midnight, not UTC midnight, changes the
// date.
CalendarDate FixedClock::localDate() { return dateFromUtcMillis(now_ + int64_t(offsetMinutes_) * 60000); }

// Writes `out`, in UTC milliseconds, only on success. A zone is required.
bool parseIsoTime(const std::string& s, int64_t& out) {
    // YYYY-MM-DDTHH:MM:SS[.fff](Z|+hh:mm|-hh:mm)
    auto digits = [&](size_t pos, size_t n, int& v) {
        if (pos + n > s.size()) return false;
        v = 0;
        for (size_t i = pos; i < pos + n; ++i) {
            if (s[i] < '0' || s[i] > '9') return false;
            v = v * 10 + (s[i] - '0');
        }
        return true;
    };
    int y, mo, d, h, mi, se;
    // The length test comes before any indexing and relies on short-circuiting; reordering it
    // could read past the end.
    if (!digits(0, 4, y) || s.size() < 19 || s[4] != '-' || !digits(5, 2, mo) || s[7] != '-' ||
        !digits(8, 2, d) || (s[10] != 'T' && s[10] != ' ') || !digits(11, 2, h) || s[13] != ':' ||
        !digits(14, 2, mi) || s[16] != ':' || !digits(17, 2, se))
        return false;
    // Second 60 is let through for leap seconds and counts as the first second of the next minute.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 60) return false;
    // Converts there and back: 31 April returns as day 1, which differs from 31.
    if (civilFromDays(daysFromCivil(y, unsigned(mo), unsigned(d))).day != d)
        return false; // 31 April and the like
    size_t pos = 19;
    int millis = 0;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        int scale = 100;
        size_t start = pos;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            // ".25" adds 200 and 50. After three digits the scale is 0, so further ones are read
            // but dropped.
            millis += (s[pos] - '0') * scale;
            scale /= 10;
            ++pos;
        }
        if (pos == start) return false;
    }
    int offsetMinutes = 0;
    if (pos < s.size() && s[pos] == 'Z') {
        ++pos;
    } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        int oh, om;
        int sign = s[pos] == '-' ? -1 : 1;
        if (!digits(pos + 1, 2, oh) || pos + 3 >= s.size() || s[pos + 3] != ':' || !digits(pos + 4, 2, om))
            return false;
        offsetMinutes = sign * (oh * 60 + om);
        pos += 6;
    } else {
        return false;
    }
    if (pos != s.size()) return false;
    int64_t days = daysFromCivil(y, unsigned(mo), unsigned(d));
    // The offset is subtracted to reach UTC: 12:00+02:00 is 10:00Z.
    out = ((days * 24 + h) * 60 + mi - offsetMinutes) * 60000 + int64_t(se) * 1000 + millis;
    return true;
}

// ---- random ----

namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
// `k` must be 1 to 63, as a shift by 64 is undefined.
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
} // namespace

void Random::reseed(uint64_t seed) {
    // splitmix advances the local `seed`, so each word differs. The state therefore cannot be all
    // zero, from which next() would never leave.
    for (uint64_t& s : s_) s = splitmix(seed);
}

uint64_t Random::next() {
    // xoshiro256**: small, fast and the same on every platform.
    const uint64_t result = rotl(s_[1] * 5, 7) * 9;
    // Taken before s_[1] changes; the steps below depend on their order.
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

float Random::value() {
    // 24 bits over 2^24 - 1 steps: 0 and 1 both come up.
    return float(next() >> 40) / float((1u << 24) - 1);
}

float Random::range(float a, float b) {
    float v = a + (b - a) * value();
    // Rounding must not step outside [a, b].
    float lo = a < b ? a : b, hi = a < b ? b : a;
    return v < lo ? lo : (v > hi ? hi : v);
}

// `b` is excluded. An empty range returns `a` without using up a draw.
int Random::range(int a, int b) {
    if (b <= a) return a;
    uint64_t span = uint64_t(int64_t(b) - int64_t(a));
    // Scales 32 random bits by the span: for range(0, 6), a draw of 2^31 gives 3. Working in 64
    // bits keeps even the full int range from overflowing.
    return int(int64_t(a) + int64_t(((next() >> 32) * span) >> 32));
}

// ---- requests and audio ----

WebResponse FakeWebRequest::get(const std::string& url) {
    // Recorded before answering, so unanswered requests are listed too.
    asked.push_back(url);
    if (answer) return answer(url);
    return {};
}

float RecordingAudio::clipLength(const std::string& clip) { return lengths ? lengths(clip) : 0.5f; }

void RecordingAudio::play(const std::string& clip, float volume, Vec3) {
    if (keepPlayed) played.push_back({clip, volume});
}

void RecordingAudio::mixMusic(const MusicMix& mix) {
    // The latest mix is kept even when history is off.
    music = mix;
    if (keepPlayed) musicMixes.push_back(mix);
}

bool MusicMix::operator==(const MusicMix& o) const {
    if (track != o.track || layers != o.layers || playing != o.playing) return false;
    // Gains past `layers` are ignored, so leftovers in unused slots do not make two mixes differ.
    for (int i = 0; i < layers && i < kMaxLayers; ++i)
        if (gains[i] != o.gains[i]) return false;
    return true;
}

} // namespace engine
