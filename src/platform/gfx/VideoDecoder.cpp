/*
 * Shows a clip one picture at a time and feeds its sound along the way. OpenVideo passes the
 * request to an installed factory, or loads the libraries and builds a decoder that Open prepares.
 * DoFrame then pulls packets until decoded_ reaches frameNumber_ and leaves the result in
 * picture_, from which CopyToBuffer reads; sound packets met on the way go to the PCM queue, so
 * sound advances only while pictures are decoded. Timing is kept apart: Wait and ShouldSkip
 * compare the clock with startNs_ and played_, which NextFrame advances.
 */
#include "platform/gfx/VideoDecoder.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ByteReader.h"
#include "platform/gfx/AvLibraries.h"
#include "platform/audio/AudioBackend.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"

namespace platform {
using namespace avlib;
namespace {

// Bounds the picture memory: at most 8192 * 4 = 32768 bytes a row and 256 MiB a picture, so the
// row stride also fits an int.
constexpr uint32_t kMaxDimension = 8192;
constexpr uint32_t kDefaultFps = 25;

class AvVideoDecoder final : public VideoDecoder {
 public:
  // Also runs after an Open that failed part way: the library's free functions accept the null
  // members. The queue is closed while audio_ still holds the back end.
  ~AvVideoDecoder() override {
    if (audio_ && queue_) audio_->ClosePcmQueue(queue_);
    sws_freeContext(sws_);
    av_frame_free(&frame_);
    av_frame_free(&audioFrame_);
    av_packet_free(&packet_);
    avcodec_free_context(&video_);
    avcodec_free_context(&audioCodec_);
    avformat_close_input(&format_);
    // With AVFMT_FLAG_CUSTOM_IO the format context leaves its pb to the owner, so it is freed
    // here, after the close. The buffer is taken from io_ because the library may have replaced
    // the one Open allocated.
    if (io_) {
      av_freep(&io_->buffer);
      avio_context_free(&io_);
    }
  }

  // On failure the members stay as they are for the destructor to release, so a decoder whose Open
  // returned false can only be destroyed.
  bool Open(const VideoSource& source, std::shared_ptr<AudioBackend> audio, std::string* error) {
    std::string label = source.FromMemory() ? std::string("memory clip") : std::string(source.fileName);
    auto fail = [&](const std::string& why) {
      if (error) *error = "Cannot play video " + label + ": " + why;
      return false;
    };
    format_ = avformat_alloc_context();
    if (!format_) return fail("out of memory");
    std::string path;
    if (source.FromMemory()) {
      if (source.size == 0) return fail("empty image");
      reader_.bytes = ByteReader(source.data, source.size);
      const int bufferSize = 32768;
      auto* buffer = static_cast<uint8_t*>(av_malloc(bufferSize));
      io_ = avio_alloc_context(buffer, bufferSize, 0, &reader_, &MemoryReader::Read, nullptr, &MemoryReader::Seek);
      if (!io_) {
        av_free(buffer);
        return fail("out of memory");
      }
      format_->pb = io_;
      format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    } else {
      auto resolved = ResolveExisting(source.fileName, NameSource::Outside);
      if (!resolved || IsDirectory(source.fileName, NameSource::Outside)) return fail("file not found");
      path = *resolved;
    }
    int r = avformat_open_input(&format_, source.FromMemory() ? nullptr : path.c_str(), nullptr, nullptr);
    if (r < 0) return fail(AvError(r));  // the context is freed on failure
    r = avformat_find_stream_info(format_, nullptr);
    if (r < 0) return fail(AvError(r));

    const AVCodec* codec = nullptr;
    videoIndex_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (videoIndex_ < 0 || !codec) return fail("no video track");
    AVStream* stream = format_->streams[videoIndex_];
    video_ = avcodec_alloc_context3(codec);
    if (!video_ || avcodec_parameters_to_context(video_, stream->codecpar) < 0) return fail("bad video track");
    r = avcodec_open2(video_, codec, nullptr);
    if (r < 0) return fail(AvError(r));
    // Checked before picture_ is sized from it. The size stays fixed from here on; ConvertPicture
    // ignores pictures of any other size.
    if (video_->width <= 0 || video_->height <= 0 || uint32_t(video_->width) > kMaxDimension ||
        uint32_t(video_->height) > kMaxDimension) {
      return fail("bad picture size");
    }
    width_ = uint32_t(video_->width);
    height_ = uint32_t(video_->height);

    AVRational rate = av_guess_frame_rate(format_, stream, nullptr);
    // An unknown rate would divide by zero below. The upper limit keeps a frame at 1000000 ns or
    // longer; the default of 25 gives 40000000 ns, and 30000/1001 gives 33366666 ns.
    if (rate.num <= 0 || rate.den <= 0 || av_q2d(rate) > 1000.0) rate = AVRational{int(kDefaultFps), 1};
    frameNs_ = uint64_t(1000000000.0 * rate.den / rate.num);

    packet_ = av_packet_alloc();
    frame_ = av_frame_alloc();
    audioFrame_ = av_frame_alloc();
    if (!packet_ || !frame_ || !audioFrame_) return fail("out of memory");

    if (stream->nb_frames > 0 && stream->nb_frames < INT32_MAX) {
      frameCount_ = uint32_t(stream->nb_frames);
    } else {
      // The container does not say: count the video packets once.
      while (av_read_frame(format_, packet_) >= 0) {
        // Takes one packet for one picture; DoFrame lowers the count if the decoder gives fewer.
        if (packet_->stream_index == videoIndex_) ++frameCount_;
        av_packet_unref(packet_);
      }
      // Counting ran the demuxer to the end of the clip, so it must go back before anything can be
      // decoded.
      if (!Rewind()) return fail("cannot seek");
    }
    if (frameCount_ == 0) return fail("no frames");

    // Comes after every check that can fail, so a rejected clip opens no queue. A sound track that
    // cannot be opened leaves the clip playing silently.
    if (audio) OpenSound(std::move(audio));
    picture_.assign(size_t(width_) * height_, 0xFF000000u);
    return true;
  }

  uint32_t Width() const override { return width_; }
  uint32_t Height() const override { return height_; }
  uint32_t FrameCount() const override { return frameCount_; }
  uint32_t FrameNumber() const override { return frameNumber_; }
  void SetFrameNumber(uint32_t number) override { frameNumber_ = std::min(number, frameCount_); }

  bool Wait() override {
    if (paused_) return true;
    uint64_t now = GetPerfCounterNs();
    // The clock starts at the first unpaused Wait, not at Open, so time spent before playback does
    // not count as lateness.
    if (!started_) {
      started_ = true;
      startNs_ = now;
    }
    return now < startNs_ + played_ * frameNs_;
  }

  // Every picture up to the wanted one is decoded, since later ones may depend on it, but only the
  // wanted one is converted. With decoded_ at 10 and frame 14 asked for, 11 to 14 are decoded and
  // 14 is converted; asking for 10 again does nothing, as picture_ still holds it.
  void DoFrame() override {
    if (frameNumber_ == 0) return;
    if (frameNumber_ < decoded_) {
      // Asked for an earlier frame: decode again from the start.
      if (!Rewind()) return;
    }
    while (decoded_ < frameNumber_) {
      if (!DecodeNext()) {
        // The clip has fewer frames than its container said: this one is the last.
        frameCount_ = frameNumber_;
        return;
      }
      ++decoded_;
      if (decoded_ == frameNumber_) ConvertPicture();
      av_frame_unref(frame_);
    }
  }

  // With 40 ms frames and played_ at 3, the current frame is due at 120 ms and is skipped from 160
  // ms on.
  bool ShouldSkip() override {
    if (frameNumber_ >= frameCount_ || !started_ || paused_) return false;
    return GetPerfCounterNs() >= startNs_ + (played_ + 1) * frameNs_;
  }

  void NextFrame() override {
    // Not reset when the clip starts over, so the schedule runs on evenly across the loop.
    ++played_;
    if (frameNumber_ == 0 || frameNumber_ >= frameCount_) {
      // DoFrame would not go back by itself for a clip of one frame, where decoded_ already equals
      // the new frame number.
      Rewind();
      frameNumber_ = 1;
    } else {
      ++frameNumber_;
    }
  }

  bool CopyToBuffer(uint8_t* pixels, int32_t pitch, uint32_t width, uint32_t height) override {
    if (!pixels || pitch <= 0) return false;
    // Clips to the smallest of the request, the picture and the row: a pitch of 2560 bytes allows
    // 640 pixels. Bytes beyond that in each row are left untouched.
    uint32_t w = std::min({width, width_, uint32_t(pitch) / 4});
    uint32_t h = std::min(height, height_);
    for (uint32_t y = 0; y < h; ++y) {
      std::memcpy(pixels + size_t(y) * uint32_t(pitch), picture_.data() + size_t(y) * width_, size_t(w) * 4);
    }
    return true;
  }

  void SetVolume(int32_t track, int32_t volume) override {
    if (track == 0 && audio_ && queue_) audio_->SetPcmQueueVolume(queue_, std::clamp(volume, 0, 32768));
  }

  void Pause(bool pause) override {
    if (pause == paused_) return;
    uint64_t now = GetPerfCounterNs();
    if (pause) {
      pausedAtNs_ = now;
    } else if (started_) {
      // Moves the start by the length of the pause, so playback resumes where it stopped: a start
      // at 200 ms with a pause from 1000 to 4000 ms becomes 3200 ms. Before the first Wait there
      // is no start to move.
      startNs_ += now - pausedAtNs_;
    }
    paused_ = pause;
    if (audio_ && queue_) audio_->PausePcmQueue(queue_, pause);
  }
  bool IsPaused() const override { return paused_; }

 private:
  // Tries a seek over the whole file, then one on the video track, then one to byte 0, as not
  // every container supports each. The decoders are flushed so that no old pictures come out, and
  // so that a drained one accepts packets again.
  bool Rewind() {
    int r = avformat_seek_file(format_, -1, INT64_MIN, 0, 0, 0);
    if (r < 0) r = av_seek_frame(format_, videoIndex_, 0, AVSEEK_FLAG_BACKWARD);
    if (r < 0) r = av_seek_frame(format_, videoIndex_, 0, AVSEEK_FLAG_BYTE);
    if (video_) avcodec_flush_buffers(video_);
    if (audioCodec_) avcodec_flush_buffers(audioCodec_);
    decoded_ = 0;
    demuxEnded_ = false;
    drained_ = false;
    return r >= 0;
  }

  // Decodes the next picture into frame_; false at the end of the clip.
  bool DecodeNext() {
    for (;;) {
      // Pictures are taken out until the decoder asks for input, so one packet may yield none or
      // several.
      int r = avcodec_receive_frame(video_, frame_);
      if (r == 0) return true;
      if (r != AVERROR(EAGAIN)) return false;  // the end, or a decoder that gave up
      if (demuxEnded_) {
        if (drained_) return false;
        // An empty packet makes the decoder release the pictures it held back for reordering; it
        // is sent once, and the loop then collects them until the end is reported.
        avcodec_send_packet(video_, nullptr);
        drained_ = true;
        continue;
      }
      r = av_read_frame(format_, packet_);
      if (r < 0) {
        demuxEnded_ = true;
        continue;
      }
      if (packet_->stream_index == videoIndex_) {
        avcodec_send_packet(video_, packet_);  // a broken packet is skipped
      } else if (packet_->stream_index == audioIndex_ && audioCodec_) {
        DecodeSound();
      }
      av_packet_unref(packet_);
    }
  }

  void ConvertPicture() {
    auto format = AVPixelFormat(frame_->format);
    if (frame_->width != int(width_) || frame_->height != int(height_) || format == AV_PIX_FMT_NONE) return;
    // Reuses the converter while the source format stays the same and replaces it when the format
    // changes mid-clip. Sizes are equal, so this converts pixels without scaling.
    sws_ = sws_getCachedContext(sws_, frame_->width, frame_->height, format, int(width_), int(height_),
                                AV_PIX_FMT_BGRA, SWS_POINT, nullptr, nullptr, nullptr);
    if (!sws_) return;
    uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(picture_.data()), nullptr, nullptr, nullptr};
    int dstStride[4] = {int(width_ * 4), 0, 0, 0};
    sws_scale(sws_, frame_->data, frame_->linesize, 0, frame_->height, dst, dstStride);
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(format);
    if (!desc || !(desc->flags & AV_PIX_FMT_FLAG_ALPHA)) {
      // Makes pictures without transparency opaque whatever the converter left in the top byte:
      // 0x00336699 becomes 0xFF336699.
      for (uint32_t& p : picture_) p |= 0xFF000000u;
    }
  }

  // Each failure leaves audioIndex_ at -1 and audioCodec_ null, which makes DecodeNext pass over
  // sound packets. audio_ is set only once the queue is open.
  void OpenSound(std::shared_ptr<AudioBackend> audio) {
    const AVCodec* codec = nullptr;
    audioIndex_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, videoIndex_, &codec, 0);
    if (audioIndex_ < 0 || !codec) {
      audioIndex_ = -1;
      return;
    }
    audioCodec_ = avcodec_alloc_context3(codec);
    if (!audioCodec_ ||
        avcodec_parameters_to_context(audioCodec_, format_->streams[audioIndex_]->codecpar) < 0 ||
        avcodec_open2(audioCodec_, codec, nullptr) < 0 || audioCodec_->sample_rate <= 0 ||
        audioCodec_->ch_layout.nb_channels <= 0) {
      avcodec_free_context(&audioCodec_);
      audioIndex_ = -1;
      return;
    }
    outChannels_ = std::min(audioCodec_->ch_layout.nb_channels, 2);
    queue_ = audio->OpenPcmQueue(audioCodec_->sample_rate, outChannels_);
    if (queue_ == 0) {
      avcodec_free_context(&audioCodec_);
      audioIndex_ = -1;
      return;
    }
    audio_ = std::move(audio);
  }

  void DecodeSound() {
    if (avcodec_send_packet(audioCodec_, packet_) < 0) return;
    while (avcodec_receive_frame(audioCodec_, audioFrame_) == 0) {
      auto format = AVSampleFormat(audioFrame_->format);
      const int channels = audioFrame_->ch_layout.nb_channels;
      const int bytes = av_get_bytes_per_sample(format);
      const bool planar = av_sample_fmt_is_planar(format);
      const int frames = audioFrame_->nb_samples;
      // A frame with fewer channels than the queue is dropped, as the loop would read channels it
      // does not have. Extra channels are ignored: of six, the first two are played.
      if (bytes > 0 && channels > 0 && frames > 0 && channels >= outChannels_) {
        pcm_.resize(size_t(frames) * outChannels_);
        for (int i = 0; i < frames; ++i) {
          for (int c = 0; c < outChannels_; ++c) {
            // Planar formats keep each channel in its own plane, others interleave them. For
            // 16-bit stereo, sample 10 of channel 1 is at byte 20 of plane 1, or at byte (10 * 2 +
            // 1) * 2 = 42 of the single plane.
            const uint8_t* p = planar ? audioFrame_->extended_data[c] + size_t(i) * bytes
                                      : audioFrame_->extended_data[0] + (size_t(i) * channels + c) * bytes;
            pcm_[size_t(i) * outChannels_ + c] = ToS16(p, format);
          }
        }
        audio_->QueuePcm(queue_, pcm_.data(), size_t(frames));
      }
      av_frame_unref(audioFrame_);
    }
  }

  AVFormatContext* format_ = nullptr;
  AVIOContext* io_ = nullptr;
  // io_ holds a pointer to this member, so the decoder must stay at one address while it is open.
  MemoryReader reader_;
  AVCodecContext* video_ = nullptr;
  AVCodecContext* audioCodec_ = nullptr;
  AVPacket* packet_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVFrame* audioFrame_ = nullptr;
  SwsContext* sws_ = nullptr;
  int videoIndex_ = -1;
  int audioIndex_ = -1;

  uint32_t width_ = 0, height_ = 0;
  uint32_t frameCount_ = 0;
  uint32_t frameNumber_ = 1;
  uint32_t decoded_ = 0;  // pictures decoded since the clip (re)started
  bool demuxEnded_ = false;
  bool drained_ = false;
  std::vector<uint32_t> picture_;

  uint64_t frameNs_ = 0;
  bool started_ = false;
  uint64_t startNs_ = 0;
  uint64_t played_ = 0;  // frames stepped over since playback began
  bool paused_ = false;
  uint64_t pausedAtNs_ = 0;

  std::shared_ptr<AudioBackend> audio_;
  AudioHandle queue_ = 0;
  int outChannels_ = 0;
  std::vector<int16_t> pcm_;
};

std::mutex g_factoryMutex;
VideoDecoderFactory g_factory;

}  // namespace

VideoDecoderFactory SetVideoDecoderFactory(VideoDecoderFactory factory) {
  std::lock_guard lock(g_factoryMutex);
  VideoDecoderFactory previous = std::move(g_factory);
  g_factory = std::move(factory);
  return previous;
}

std::unique_ptr<VideoDecoder> OpenVideo(const VideoSource& source, std::shared_ptr<AudioBackend> audio,
                                        std::string* error) {
  {
    // The lock is held while the factory runs, so a factory must not call OpenVideo or
    // SetVideoDecoderFactory itself: the mutex is not recursive.
    std::lock_guard lock(g_factoryMutex);
    if (g_factory) return g_factory(source, audio, error);
  }
  std::string why;
  // Must succeed before a decoder exists, since even its destructor calls into the libraries.
  if (!avlib::Load(&why)) {
    if (error) *error = "Cannot play video: " + why;
    return nullptr;
  }
  auto decoder = std::make_unique<AvVideoDecoder>();
  if (!decoder->Open(source, std::move(audio), error)) return nullptr;
  return decoder;
}

}  // namespace platform
