#pragma once
// A sound in memory: mono, signed 16-bit samples. The sound code makes these; the audio
// backend plays them.
#include <cstdint>
#include <vector>

namespace pf {

struct ClipData {
    int sampleRate = 44100;
    std::vector<int16_t> samples;
    double seconds() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
};

}  // namespace pf
