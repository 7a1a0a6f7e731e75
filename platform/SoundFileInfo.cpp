#include "SoundFileInfo.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace vornel {

namespace {

class Reader {
public:
    Reader(std::span<const std::uint8_t> data, std::size_t pos, std::size_t end)
        : m_data(data), m_pos(pos), m_end(end) {}
    bool atEnd() const { return m_pos >= m_end; }
    bool ok() const { return m_ok; }
    std::size_t pos() const { return m_pos; }
    std::uint8_t byte() {
        if (m_pos >= m_end) {
            m_ok = false;
            return 0;
        }
        return m_data[m_pos++];
    }
    std::uint32_t varLen() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t b = byte();
            v = (v << 7) | (b & 0x7F);
            if (!(b & 0x80)) return v;
        }
        m_ok = false;
        return v;
    }
    void skip(std::size_t n) {
        if (n > m_end - m_pos) {
            m_ok = false;
            m_pos = m_end;
        } else {
            m_pos += n;
        }
    }

private:
    std::span<const std::uint8_t> m_data;
    std::size_t m_pos, m_end;
    bool m_ok = true;
};

std::uint32_t be32(std::span<const std::uint8_t> d, std::size_t at) {
    return (std::uint32_t(d[at]) << 24) | (std::uint32_t(d[at + 1]) << 16) | (std::uint32_t(d[at + 2]) << 8) |
           d[at + 3];
}
std::uint16_t be16(std::span<const std::uint8_t> d, std::size_t at) {
    return std::uint16_t((d[at] << 8) | d[at + 1]);
}

// Reads one track: its last tick, its tempo changes into `tempos`, and
// its notes into `summary`.
bool readTrack(Reader r, std::uint64_t& lastTick, std::map<std::uint64_t, std::uint32_t>& tempos,
               MidiSummary& summary) {
    std::uint64_t tick = 0;
    std::uint8_t running = 0;
    while (!r.atEnd() && r.ok()) {
        tick += r.varLen();
        std::uint8_t status = r.byte();
        if (status == 0xFF) {  // meta event
            const std::uint8_t type = r.byte();
            const std::uint32_t len = r.varLen();
            if (type == 0x51 && len == 3) {
                const std::uint32_t a = r.byte(), b = r.byte(), c = r.byte();
                tempos[tick] = (a << 16) | (b << 8) | c;
            } else {
                r.skip(len);
            }
            if (type == 0x2F) break;                    // end of track
        } else if (status == 0xF0 || status == 0xF7) {  // system exclusive
            r.skip(r.varLen());
        } else {
            if (status < 0x80) {  // running status: this byte was the first data byte
                if (!running) return false;
                status = running;
            } else {
                running = status;
                r.byte();
            }
            const std::uint8_t kind = status & 0xF0;
            if (kind != 0xC0 && kind != 0xD0) {  // second data byte
                const std::uint8_t second = r.byte();
                if (kind == 0x90 && second > 0) {
                    ++summary.notes;
                    summary.channels |= std::uint16_t(1u << (status & 0x0F));
                }
            }
        }
        if (!r.ok()) return false;
        lastTick = std::max(lastTick, tick);
    }
    return r.ok();
}

}  // namespace

std::optional<double> midiDuration(std::span<const std::uint8_t> data) {
    const auto summary = midiSummary(data);
    if (!summary) return std::nullopt;
    return summary->seconds;
}

std::optional<MidiSummary> midiSummary(std::span<const std::uint8_t> data) {
    MidiSummary summary;
    if (data.size() < 14 || !std::equal(data.begin(), data.begin() + 4, "MThd")) return std::nullopt;
    const std::uint32_t headerLen = be32(data, 4);
    if (headerLen < 6 || 8 + std::size_t(headerLen) > data.size()) return std::nullopt;
    const std::uint16_t tracks = be16(data, 10);
    const std::uint16_t division = be16(data, 12);
    if (division == 0 || (division & 0x8000)) return std::nullopt;  // SMPTE time is not used by our files

    std::map<std::uint64_t, std::uint32_t> tempos;  // tick -> microseconds per quarter note
    std::uint64_t lastTick = 0;
    std::size_t pos = 8 + headerLen;
    for (int t = 0; t < tracks; ++t) {
        if (pos + 8 > data.size() || !std::equal(data.begin() + pos, data.begin() + pos + 4, "MTrk"))
            return std::nullopt;
        const std::uint32_t len = be32(data, pos + 4);
        if (pos + 8 + std::size_t(len) > data.size()) return std::nullopt;
        if (!readTrack(Reader(data, pos + 8, pos + 8 + len), lastTick, tempos, summary)) return std::nullopt;
        pos += 8 + len;
    }

    double seconds = 0;
    std::uint64_t tick = 0;
    std::uint32_t tempo = 500000;  // 120 beats a minute until told otherwise
    for (const auto& [at, value] : tempos) {
        if (at >= lastTick) break;
        seconds += double(at - tick) * tempo / 1e6 / division;
        tick = at;
        tempo = value;
    }
    seconds += double(lastTick - tick) * tempo / 1e6 / division;
    summary.seconds = seconds;
    return summary;
}

std::optional<double> midiFileDuration(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return midiDuration(bytes);
}

bool isMidiFileName(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".mid" || ext == ".midi" || ext == ".rmi" || ext == ".kar";
}

}  // namespace vornel
