/*
 * Drops the samples it is given, keeping only their highest magnitude and a frame count.
 */
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_output.h"

namespace engine {

void RecordingAudioOutput::Write(const float* stereo, int frames) {
  for (int i = 0; i < frames * 2; ++i) peak_ = std::max(peak_, std::fabs(stereo[i]));
  framesWritten_ += frames;
}

}  // namespace engine
