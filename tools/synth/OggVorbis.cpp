#include "synth/OggVorbis.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>

#include "synth/Wav.h"

namespace pigmenta::synth {
namespace {

// Same bytes on every build: the serial number would otherwise be left to the caller's
// random choice.
constexpr int kSerialNumber = 0x50474D55;
// Samples handed to the encoder per call; any size works, this keeps its buffers small.
constexpr int kBlock = 4096;

void Append(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// libvorbis' state, cleared in the order its documentation asks for whatever step failed.
class Encoder {
 public:
  Encoder() {
    vorbis_info_init(&info_);
    vorbis_comment_init(&comment_);
  }
  ~Encoder() {
    if (streamReady_) ogg_stream_clear(&stream_);
    if (blockReady_) vorbis_block_clear(&block_);
    if (dspReady_) vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  bool Start(float quality, std::vector<uint8_t>& out) {
    if (vorbis_encode_init_vbr(&info_, 1, kSampleRate, quality) != 0) return false;
    vorbis_comment_add_tag(&comment_, "ENCODER", "pigmenta-synth");
    if (vorbis_analysis_init(&dsp_, &info_) != 0) return false;
    dspReady_ = true;
    if (vorbis_block_init(&dsp_, &block_) != 0) return false;
    blockReady_ = true;
    if (ogg_stream_init(&stream_, kSerialNumber) != 0) return false;
    streamReady_ = true;
    ogg_packet identification;
    ogg_packet comments;
    ogg_packet codebooks;
    if (vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &codebooks) != 0) return false;
    ogg_stream_packetin(&stream_, &identification);
    ogg_stream_packetin(&stream_, &comments);
    ogg_stream_packetin(&stream_, &codebooks);
    // The headers end on a page of their own, so the audio starts on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&stream_, &page) != 0) Append(out, page);
    return true;
  }

  void Feed(const float* samples, int count, std::vector<uint8_t>& out) {
    if (count > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp_, count);
      std::copy(samples, samples + count, buffer[0]);
    }
    vorbis_analysis_wrote(&dsp_, count);  // 0 marks the end of the stream
    Drain(out);
  }

 private:
  void Drain(std::vector<uint8_t>& out) {
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
        ogg_stream_packetin(&stream_, &packet);
        ogg_page page;
        // Once the last packet is in, this also hands out the final, partly filled page.
        while (ogg_stream_pageout(&stream_, &page) != 0) Append(out, page);
      }
    }
  }

  vorbis_info info_{};
  vorbis_comment comment_{};
  vorbis_dsp_state dsp_{};
  vorbis_block block_{};
  ogg_stream_state stream_{};
  bool dspReady_ = false;
  bool blockReady_ = false;
  bool streamReady_ = false;
};

}  // namespace

std::vector<uint8_t> EncodeOggVorbis(const Signal& signal, float quality) {
  std::vector<uint8_t> out;
  Encoder encoder;
  if (!encoder.Start(quality, out)) return {};
  // Clipped as the WAV writer clips, so both forms of a signal sound alike.
  std::vector<float> block;
  for (size_t at = 0; at < signal.Size(); at += kBlock) {
    const size_t count = std::min<size_t>(kBlock, signal.Size() - at);
    block.assign(signal.Samples.begin() + static_cast<std::ptrdiff_t>(at),
                 signal.Samples.begin() + static_cast<std::ptrdiff_t>(at + count));
    for (float& s : block) s = std::clamp(s, -1.0f, 1.0f);
    encoder.Feed(block.data(), static_cast<int>(count), out);
  }
  encoder.Feed(nullptr, 0, out);
  return out;
}

bool WriteOggVorbis(const Signal& signal, const std::string& path) {
  const std::vector<uint8_t> bytes = EncodeOggVorbis(signal);
  return !bytes.empty() && WriteFileAtomically(bytes, path);
}

}  // namespace pigmenta::synth
