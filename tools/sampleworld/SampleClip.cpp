#include "SampleClip.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <memory>

namespace sampleworld {
namespace {

struct CodecCloser {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameCloser {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketCloser {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct OutputCloser {
  void operator()(AVFormatContext* c) const {
    if (c->pb) avio_closep(&c->pb);
    avformat_free_context(c);
  }
};
struct ScalerCloser {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};

bool Fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

}  // namespace

bool WriteClip(const std::string& path, int width, int height, int fps,
               const std::vector<std::vector<uint32_t>>& frames, std::string* error) {
  const size_t pixels = size_t(width) * size_t(height);
  if (width <= 0 || height <= 0 || fps <= 0 || frames.empty()) return Fail(error, "no clip to write");
  for (const std::vector<uint32_t>& frame : frames)
    if (frame.size() != pixels) return Fail(error, "a clip frame is not of the clip's size");

  AVFormatContext* made = nullptr;
  if (avformat_alloc_output_context2(&made, nullptr, "matroska", path.c_str()) < 0 || !made)
    return Fail(error, "the Matroska muxer is missing");
  std::unique_ptr<AVFormatContext, OutputCloser> output(made);
  const AVCodec* codec = avcodec_find_encoder_by_name("ffv1");
  if (!codec) return Fail(error, "the FFV1 encoder is missing");
  std::unique_ptr<AVCodecContext, CodecCloser> encoder(avcodec_alloc_context3(codec));
  if (!encoder) return Fail(error, "out of memory");
  encoder->width = width;
  encoder->height = height;
  encoder->time_base = AVRational{1, fps};
  encoder->framerate = AVRational{fps, 1};
  encoder->pix_fmt = AV_PIX_FMT_BGR0;
  encoder->gop_size = 1;
  if (output->oformat->flags & AVFMT_GLOBALHEADER) encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(encoder.get(), codec, nullptr) < 0) return Fail(error, "the FFV1 encoder does not open");
  AVStream* stream = avformat_new_stream(output.get(), nullptr);
  if (!stream) return Fail(error, "out of memory");
  avcodec_parameters_from_context(stream->codecpar, encoder.get());
  stream->time_base = encoder->time_base;
  stream->avg_frame_rate = encoder->framerate;
  if (avio_open(&output->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return Fail(error, "cannot write " + path);
  if (avformat_write_header(output.get(), nullptr) < 0) return Fail(error, "cannot write " + path);

  std::unique_ptr<AVPacket, PacketCloser> packet(av_packet_alloc());
  bool written = true;
  auto drain = [&] {
    while (avcodec_receive_packet(encoder.get(), packet.get()) == 0) {
      av_packet_rescale_ts(packet.get(), encoder->time_base, stream->time_base);
      packet->stream_index = stream->index;
      if (av_interleaved_write_frame(output.get(), packet.get()) < 0) written = false;
    }
  };
  std::unique_ptr<SwsContext, ScalerCloser> scaler(sws_getContext(
      width, height, AV_PIX_FMT_BGRA, width, height, AV_PIX_FMT_BGR0, SWS_POINT, nullptr, nullptr, nullptr));
  if (!scaler || !packet) return Fail(error, "out of memory");
  for (size_t k = 0; k < frames.size(); ++k) {
    std::unique_ptr<AVFrame, FrameCloser> frame(av_frame_alloc());
    if (!frame) return Fail(error, "out of memory");
    frame->format = encoder->pix_fmt;
    frame->width = width;
    frame->height = height;
    if (av_frame_get_buffer(frame.get(), 0) < 0) return Fail(error, "out of memory");
    const uint8_t* source[1] = {reinterpret_cast<const uint8_t*>(frames[k].data())};
    const int sourceStride[1] = {width * 4};
    sws_scale(scaler.get(), source, sourceStride, 0, height, frame->data, frame->linesize);
    frame->pts = int64_t(k);
    if (avcodec_send_frame(encoder.get(), frame.get()) < 0) return Fail(error, "a clip frame cannot be encoded");
    drain();
  }
  avcodec_send_frame(encoder.get(), nullptr);
  drain();
  if (av_write_trailer(output.get()) < 0 || !written) return Fail(error, "cannot write " + path);
  return true;
}

}  // namespace sampleworld
