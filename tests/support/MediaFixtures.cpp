/*
 * Builds sound and video fixtures in code, so their expected content can be computed instead of
 * stored. MakeTone supplies samples both to callers and to a clip's audio track, and
 * ClipFrameColour gives the fill of each picture. Both encoding functions follow libavcodec's send
 * and receive pattern: open the encoder, send a frame, drain the packets that are ready, and at
 * the end send a null frame to get the rest. WriteVideoClip also wraps the packets in a container,
 * whose header must precede them and whose trailer must follow them.
 */
#include "MediaFixtures.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace testsupport {
namespace {

// The libav free functions take the address of a pointer and null it; here that is the closer's
// own copy, as unique_ptr has already let go.
struct CodecCloser {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameCloser {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketCloser {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;
using FramePtr = std::unique_ptr<AVFrame, FrameCloser>;
using PacketPtr = std::unique_ptr<AVPacket, PacketCloser>;

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

}  // namespace

// Channel 0 sounds at hz and any further channel at 1.5 times that, so 440 Hz is joined by 660 Hz.
// The amplitude must stay within 32767 to fit the samples.
std::vector<int16_t> MakeTone(int channels, int rate, int frames, double hz, int amplitude) {
  std::vector<int16_t> out(size_t(frames) * channels);
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) {
      double f = hz * (c == 0 ? 1.0 : 1.5);
      out[size_t(i) * channels + c] = int16_t(std::lround(amplitude * std::sin(2 * M_PI * f * i / rate)));
    }
  }
  return out;
}

std::vector<uint8_t> EncodeMpegAudio(const std::vector<int16_t>& samples, int channels, int rate, bool layer3) {
  const AVCodec* codec = avcodec_find_encoder_by_name(layer3 ? "libmp3lame" : "mp2");
  if (!codec) return {};
  CodecPtr ctx(avcodec_alloc_context3(codec));
  ctx->sample_rate = rate;
  av_channel_layout_default(&ctx->ch_layout, channels);
  // The MP3 encoder is given planar samples, one buffer per channel, and the layer 2 encoder
  // interleaved ones; the copy loop below has to match this choice.
  ctx->sample_fmt = layer3 ? AV_SAMPLE_FMT_S16P : AV_SAMPLE_FMT_S16;
  ctx->bit_rate = 64000 * channels;
  if (avcodec_open2(ctx.get(), codec, nullptr) < 0) return {};

  std::vector<uint8_t> out;
  PacketPtr packet(av_packet_alloc());
  // Receiving stops with an error code as soon as the encoder wants more input, which is the
  // normal way out. The packet is reused, so its data is copied and released each time.
  auto drain = [&] {
    while (avcodec_receive_packet(ctx.get(), packet.get()) == 0) {
      out.insert(out.end(), packet->data, packet->data + packet->size);
      av_packet_unref(packet.get());
    }
  };
  // The encoder sets its frame size when it opens, so this cannot be read earlier.
  const int frameSize = ctx->frame_size;
  const size_t total = samples.size() / channels;
  for (size_t start = 0; start < total; start += frameSize) {
    FramePtr frame(av_frame_alloc());
    frame->nb_samples = frameSize;
    frame->format = ctx->sample_fmt;
    av_channel_layout_copy(&frame->ch_layout, &ctx->ch_layout);
    frame->sample_rate = rate;
    if (av_frame_get_buffer(frame.get(), 0) < 0) return {};
    for (int i = 0; i < frameSize; ++i) {
      for (int c = 0; c < channels; ++c) {
        size_t at = start + i;
        // Fills the last frame with silence. With 2000 samples per channel and a frame size of
        // 1152, the second frame holds 848 real samples and 304 zeros.
        int16_t v = at < total ? samples[at * channels + c] : 0;
        if (layer3) {
          reinterpret_cast<int16_t*>(frame->data[c])[i] = v;
        } else {
          reinterpret_cast<int16_t*>(frame->data[0])[i * channels + c] = v;
        }
      }
    }
    frame->pts = int64_t(start);
    if (avcodec_send_frame(ctx.get(), frame.get()) < 0) return {};
    drain();
  }
  // A null frame tells the encoder that the input has ended; without it the packets it still holds
  // would be lost.
  avcodec_send_frame(ctx.get(), nullptr);
  drain();
  return out;
}

// Each channel wraps at 256, also from below zero: frame 7 gives red 300 to 44, green -10 to 246
// and blue 235, so 0xFF2CF6EB.
uint32_t ClipFrameColour(int k) {
  uint32_t r = uint32_t(20 + 40 * k) & 0xFF;
  uint32_t g = uint32_t(200 - 30 * k) & 0xFF;
  uint32_t b = uint32_t(60 + 25 * k) & 0xFF;
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

bool WriteVideoClip(const std::string& path, const ClipSpec& spec, std::string* error) {
  AVFormatContext* oc = nullptr;
  if (avformat_alloc_output_context2(&oc, nullptr, spec.lossless ? "matroska" : "avi", path.c_str()) < 0) {
    SetError(error, "no muxer");
    return false;
  }
  // Covers every return from here on. The file is closed only if it was opened, and freeing the
  // context also frees its streams.
  std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> ocGuard(oc, [](AVFormatContext* c) {
    if (c->pb) avio_closep(&c->pb);
    avformat_free_context(c);
  });

  const AVCodec* vcodec = avcodec_find_encoder_by_name(spec.lossless ? "ffv1" : "mpeg4");
  if (!vcodec) {
    SetError(error, "no video encoder");
    return false;
  }
  CodecPtr vctx(avcodec_alloc_context3(vcodec));
  vctx->width = spec.width;
  vctx->height = spec.height;
  vctx->time_base = AVRational{1, spec.fps};
  vctx->framerate = AVRational{spec.fps, 1};
  vctx->pix_fmt = spec.lossless ? AV_PIX_FMT_BGR0 : AV_PIX_FMT_YUV420P;
  // Makes every picture a key frame, so none depends on another.
  vctx->gop_size = 1;
  if (!spec.lossless) vctx->bit_rate = 2000000;
  // Some containers keep the codec's setup data in the file header. The encoder must know this
  // before it opens, as the stream parameters are copied from it afterwards.
  if (oc->oformat->flags & AVFMT_GLOBALHEADER) vctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(vctx.get(), vcodec, nullptr) < 0) {
    SetError(error, "video encoder does not open");
    return false;
  }
  AVStream* vstream = avformat_new_stream(oc, nullptr);
  avcodec_parameters_from_context(vstream->codecpar, vctx.get());
  vstream->time_base = vctx->time_base;
  vstream->avg_frame_rate = vctx->framerate;

  CodecPtr actx;
  AVStream* astream = nullptr;
  const int audioRate = 8000;
  // Samples that go with one picture: 800 at 10 frames a second. The integer division drops any
  // remainder.
  const int audioPerFrame = audioRate / spec.fps;
  if (spec.withAudio) {
    const AVCodec* acodec = avcodec_find_encoder_by_name("pcm_s16le");
    actx.reset(avcodec_alloc_context3(acodec));
    actx->sample_rate = audioRate;
    av_channel_layout_default(&actx->ch_layout, 1);
    actx->sample_fmt = AV_SAMPLE_FMT_S16;
    actx->time_base = AVRational{1, audioRate};
    if (oc->oformat->flags & AVFMT_GLOBALHEADER) actx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(actx.get(), acodec, nullptr) < 0) {
      SetError(error, "audio encoder does not open");
      return false;
    }
    astream = avformat_new_stream(oc, nullptr);
    avcodec_parameters_from_context(astream->codecpar, actx.get());
    astream->time_base = actx->time_base;
  }

  if (avio_open(&oc->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) {
    SetError(error, "cannot write " + path);
    return false;
  }
  if (avformat_write_header(oc, nullptr) < 0) {
    SetError(error, "header not written");
    return false;
  }

  PacketPtr packet(av_packet_alloc());
  // The muxer may have changed the stream's time base while writing the header, so times are
  // converted here: picture 3 at 1/10 s becomes 300 in a stream that counts milliseconds. The
  // write call takes over the packet's data and leaves it blank, so no unref is needed.
  auto drain = [&](AVCodecContext* ctx, AVStream* stream) {
    while (avcodec_receive_packet(ctx, packet.get()) == 0) {
      av_packet_rescale_ts(packet.get(), ctx->time_base, stream->time_base);
      packet->stream_index = stream->index;
      av_interleaved_write_frame(oc, packet.get());
    }
  };

  // Source and target have the same size, so only the pixel format changes. On a little-endian
  // machine a 0xAARRGGBB value lies in memory as B, G, R, A, which is what BGRA means.
  SwsContext* sws = sws_getContext(spec.width, spec.height, AV_PIX_FMT_BGRA, spec.width, spec.height,
                                   vctx->pix_fmt, SWS_POINT, nullptr, nullptr, nullptr);
  std::vector<uint32_t> bgra(size_t(spec.width) * spec.height);
  // Made in one piece for the whole clip, so the wave runs on without a jump from one picture's
  // slice to the next.
  std::vector<int16_t> tone = MakeTone(1, audioRate, audioPerFrame * spec.frames, 300.0, 8000);
  for (int k = 0; k < spec.frames; ++k) {
    std::fill(bgra.begin(), bgra.end(), ClipFrameColour(k));
    FramePtr frame(av_frame_alloc());
    frame->format = vctx->pix_fmt;
    frame->width = spec.width;
    frame->height = spec.height;
    av_frame_get_buffer(frame.get(), 0);
    const uint8_t* src[1] = {reinterpret_cast<const uint8_t*>(bgra.data())};
    int srcStride[1] = {spec.width * 4};
    sws_scale(sws, src, srcStride, 0, spec.height, frame->data, frame->linesize);
    // Counts in units of 1/fps, the encoder's time base.
    frame->pts = k;
    avcodec_send_frame(vctx.get(), frame.get());
    drain(vctx.get(), vstream);
    if (actx) {
      FramePtr aframe(av_frame_alloc());
      aframe->nb_samples = audioPerFrame;
      aframe->format = AV_SAMPLE_FMT_S16;
      av_channel_layout_copy(&aframe->ch_layout, &actx->ch_layout);
      aframe->sample_rate = audioRate;
      av_frame_get_buffer(aframe.get(), 0);
      std::memcpy(aframe->data[0], tone.data() + size_t(k) * audioPerFrame, size_t(audioPerFrame) * 2);
      // Counts in samples: at 10 frames a second, picture 3 has 2400, which is 0.3 s and matches
      // the video time.
      aframe->pts = int64_t(k) * audioPerFrame;
      avcodec_send_frame(actx.get(), aframe.get());
      drain(actx.get(), astream);
    }
  }
  sws_freeContext(sws);
  // Both encoders are emptied before the trailer, since no packet may be written after it.
  avcodec_send_frame(vctx.get(), nullptr);
  drain(vctx.get(), vstream);
  if (actx) {
    avcodec_send_frame(actx.get(), nullptr);
    drain(actx.get(), astream);
  }
  av_write_trailer(oc);
  return true;
}

// Returns -1 when the shell could not be started or was ended by a signal, which keeps these cases
// apart from exit codes 0 to 255.
int RunCommand(const std::string& command) {
  int status = std::system(command.c_str());
  if (status == -1) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testsupport
