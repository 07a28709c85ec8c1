/*
 * Mixes float buffers and turns a finished one into 16-bit samples. Finish centres the signal,
 * fades it and only then measures the peak, so the level holds for what is actually heard.
 */
#include "content/sound/synth.hpp"

#include <algorithm>

namespace popfield::sound {

void MixInto(Buf& dst, const Buf& src, size_t at, float gain) {
    // Whatever runs past the end of dst is dropped; dst never grows.
    for (size_t i = 0; i < src.size() && at + i < dst.size(); ++i) dst[at + i] += src[i] * gain;
}

pf::ClipData Finish(Buf b, double fadeInMs, double fadeOutMs) {
    pf::ClipData clip;
    clip.sampleRate = kRate;
    if (b.empty()) return clip;
    // DC blocker: noise through resonant filters can drift off centre.
    float x1 = 0, y1 = 0;
    for (float& v : b) {
        float y = v - x1 + 0.9985f * y1;
        x1 = v;
        y1 = y;
        v = y;
    }
    const size_t n = b.size();
    // At the default lengths the fades cover 88 and 529 samples. Both are capped at the clip's
    // length so a very short clip is not overrun.
    size_t fin = std::min(n, static_cast<size_t>(fadeInMs * kRate / 1000.0));
    size_t fout = std::min(n, static_cast<size_t>(fadeOutMs * kRate / 1000.0));
    for (size_t i = 0; i < fin; ++i)
        b[i] *= static_cast<float>(0.5 - 0.5 * std::cos(3.14159265 * i / fin));
    for (size_t i = 0; i < fout; ++i)
        b[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(3.14159265 * i / fout));
    b[0] = 0;
    b[n - 1] = 0;
    float peak = 0;
    for (float v : b) peak = std::max(peak, std::fabs(v));
    const float target = 0.7079f * 32767.0f;  // -3 dBFS
    // A silent buffer gets gain 0, which avoids dividing by zero.
    float gain = peak > 1e-9f ? target / peak : 0.0f;
    clip.samples.resize(n);
    for (size_t i = 0; i < n; ++i) clip.samples[i] = static_cast<int16_t>(std::lround(b[i] * gain));
    return clip;
}

}  // namespace popfield::sound
