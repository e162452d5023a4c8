#pragma once
// The video libraries (libavformat, libavcodec, libswscale, libavutil) bring a
// hundred-odd libraries with them: they are loaded when they are first needed
// (a clip opened, a wave file of a codec only they know), not when the program
// starts. The functions called are these pointers, named as the functions are
// and set once by Load; with them the helpers the clip decoder and the wave
// reader share.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/ByteReader.h"

namespace platform::avlib {

#define TV_AV_FUNCTIONS(X)                                                                                       \
  X(util, av_frame_alloc) X(util, av_frame_free) X(util, av_frame_unref) X(util, av_free) X(util, av_freep)      \
  X(util, av_get_bytes_per_sample) X(util, av_log_set_level) X(util, av_malloc) X(util, av_pix_fmt_desc_get)     \
  X(util, av_sample_fmt_is_planar) X(util, av_strerror) X(codec, av_packet_alloc) X(codec, av_packet_free)      \
  X(codec, av_packet_unref) X(codec, avcodec_alloc_context3) X(codec, avcodec_flush_buffers)                    \
  X(codec, avcodec_free_context) X(codec, avcodec_open2) X(codec, avcodec_parameters_to_context)                \
  X(codec, avcodec_receive_frame) X(codec, avcodec_send_packet) X(format, av_find_best_stream)                  \
  X(format, av_guess_frame_rate) X(format, av_read_frame) X(format, av_seek_frame)                              \
  X(format, avformat_alloc_context) X(format, avformat_close_input) X(format, avformat_find_stream_info)         \
  X(format, avformat_open_input) X(format, avformat_seek_file) X(format, avio_alloc_context)                    \
  X(format, avio_context_free) X(scale, sws_freeContext) X(scale, sws_getCachedContext) X(scale, sws_scale)

#define TV_AV_POINTER(library, name) extern decltype(&::name) name;
TV_AV_FUNCTIONS(TV_AV_POINTER)
#undef TV_AV_POINTER

// Loads the four libraries of the versions the program was built with; false
// (and the reason in *error) when one or one of its functions is missing.
bool Load(std::string* error);

// The library's text for an error code.
std::string AvError(int code);

// A memory image read through libavformat's custom I/O: a read takes what is
// there (up to the length asked), a seek stays within the image.
struct MemoryReader {
  ByteReader bytes;

  static int Read(void* opaque, uint8_t* buffer, int length) {
    auto* self = static_cast<MemoryReader*>(opaque);
    size_t n = std::min(size_t(length), self->bytes.Remaining());
    if (n == 0) return AVERROR_EOF;
    self->bytes.Read(buffer, n);
    return int(n);
  }
  static int64_t Seek(void* opaque, int64_t offset, int whence) {
    auto* self = static_cast<MemoryReader*>(opaque);
    const int64_t size = int64_t(self->bytes.Size());
    if (whence & AVSEEK_SIZE) return size;
    int64_t base = 0;
    switch (whence & ~AVSEEK_FORCE) {
      case SEEK_SET:
        base = 0;
        break;
      case SEEK_CUR:
        base = int64_t(self->bytes.Position());
        break;
      case SEEK_END:
        base = size;
        break;
      default:
        return AVERROR(EINVAL);
    }
    // A refused seek leaves the reader as it was: the demuxer reads on.
    int64_t target = base + offset;
    if (target < 0 || target > size) return AVERROR(EINVAL);
    self->bytes.Seek(size_t(target));
    return target;
  }
};


// One sample of a decoded frame as a 16-bit sample.
int16_t ToS16(const uint8_t* p, AVSampleFormat format);

}  // namespace platform::avlib
