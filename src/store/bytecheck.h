#pragma once
// A check of bytes, taken as they are written or read.
#include <QtEndian>
#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace tv {

// A 64-bit check of bytes handed on a piece at a time: XXH64 with seed 0, so that a piece
// may end anywhere and the check is that of the bytes whole. The journal of a save of
// several files tells by it, with their size, which file holds the save's new bytes, and
// that the journal is whole itself.
class ByteCheck {
public:
    void add(const char* data, size_t n)
    {
        const auto* p = reinterpret_cast<const unsigned char*>(data);
        total_ += n;
        if (held_ > 0) {
            const size_t take = std::min(n, sizeof buffer_ - held_);
            std::memcpy(buffer_ + held_, p, take);
            held_ += take;
            p += take;
            n -= take;
            if (held_ < sizeof buffer_)
                return;
            stripe(buffer_);
            held_ = 0;
        }
        for (; n >= sizeof buffer_; p += sizeof buffer_, n -= sizeof buffer_)
            stripe(p);
        if (n > 0) {
            std::memcpy(buffer_, p, n);
            held_ = n;
        }
    }
    quint64 size() const { return total_; }
    quint64 value() const
    {
        quint64 h = kP5;
        if (total_ >= sizeof buffer_) {
            h = Rotl(v_[0], 1) + Rotl(v_[1], 7) + Rotl(v_[2], 12) + Rotl(v_[3], 18);
            for (const quint64 v : v_)
                h = (h ^ Round(0, v)) * kP1 + kP4;
        }
        h += total_;
        const unsigned char* p = buffer_;
        size_t n = held_;
        for (; n >= 8; p += 8, n -= 8)
            h = Rotl(h ^ Round(0, Read64(p)), 27) * kP1 + kP4;
        if (n >= 4) {
            h = Rotl(h ^ (quint64(Read32(p)) * kP1), 23) * kP2 + kP3;
            p += 4;
            n -= 4;
        }
        for (; n > 0; ++p, --n)
            h = Rotl(h ^ (quint64(*p) * kP5), 11) * kP1;
        h ^= h >> 33;
        h *= kP2;
        h ^= h >> 29;
        h *= kP3;
        h ^= h >> 32;
        return h;
    }

private:
    static constexpr quint64 kP1 = 0x9E3779B185EBCA87ULL;
    static constexpr quint64 kP2 = 0xC2B2AE3D27D4EB4FULL;
    static constexpr quint64 kP3 = 0x165667B19E3779F9ULL;
    static constexpr quint64 kP4 = 0x85EBCA77C2B2AE63ULL;
    static constexpr quint64 kP5 = 0x27D4EB2F165667C5ULL;
    static quint64 Rotl(quint64 x, int r) { return (x << r) | (x >> (64 - r)); }
    static quint64 Round(quint64 acc, quint64 input) { return Rotl(acc + input * kP2, 31) * kP1; }
    static quint64 Read64(const unsigned char* p) { return qFromLittleEndian<quint64>(p); }
    static quint32 Read32(const unsigned char* p) { return qFromLittleEndian<quint32>(p); }
    void stripe(const unsigned char* p)
    {
        for (int i = 0; i < 4; ++i)
            v_[i] = Round(v_[i], Read64(p + 8 * i));
    }

    quint64 v_[4] = {kP1 + kP2, kP2, 0, 0 - kP1};
    unsigned char buffer_[32] = {};
    size_t held_ = 0;
    quint64 total_ = 0;
};

} // namespace tv
