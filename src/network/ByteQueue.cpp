#include "network/ByteQueue.h"

#include <algorithm>
#include <cstring>

void ByteQueue::Reset(size_t size) {
  read_ = 0;
  write_ = 0;
  buffer_.resize(size, 0);
}

void ByteQueue::MakeRoom(size_t count) {
  size_t unread = write_ - read_;
  size_t needed = unread + count;
  if (needed > buffer_.size()) {
    size_t size = buffer_.size() ? buffer_.size() : 1;  // a zero-sized buffer would never grow
    while (size < needed) size *= 2;
    buffer_.resize(size, 0);
  }
  if (read_ != 0) {
    if (unread) std::memmove(buffer_.data(), buffer_.data() + read_, unread);
    write_ = unread;
    read_ = 0;
  }
}

void ByteQueue::PushFrontElsewhere(size_t count, const uint8_t* in) {
  if (count == 0) return;
  const size_t unread = GetSize();
  // Bytes from the queue's own storage would move under the copy: those take
  // a new buffer. Any other bytes go in place, without a new buffer: into the
  // dead bytes before the unread ones when they fit there, else in front of
  // the unread ones moved back (the buffer grown as Append grows it).
  const bool own = !buffer_.empty() && in >= buffer_.data() && in < buffer_.data() + buffer_.size();
  if (own) {
    std::vector<uint8_t> rebuilt;
    rebuilt.reserve(std::max(buffer_.size(), count + unread));
    rebuilt.insert(rebuilt.end(), in, in + count);
    rebuilt.insert(rebuilt.end(), buffer_.begin() + std::ptrdiff_t(read_), buffer_.begin() + std::ptrdiff_t(write_));
    rebuilt.resize(std::max(buffer_.size(), rebuilt.size()), 0);
    buffer_.swap(rebuilt);
  } else if (count <= read_) {
    read_ -= count;
    std::memcpy(buffer_.data() + read_, in, count);
    return;
  } else {
    if (count + unread > buffer_.size()) {
      size_t size = buffer_.size() ? buffer_.size() : 1;
      while (size < count + unread) size *= 2;
      buffer_.resize(size, 0);
    }
    if (unread) std::memmove(buffer_.data() + count, buffer_.data() + read_, unread);
    std::memcpy(buffer_.data(), in, count);
  }
  read_ = 0;
  write_ = count + unread;
}
