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

void ByteQueue::PushFront(size_t count, const void* bytes) {
  size_t unread = GetSize();
  std::vector<uint8_t> rebuilt;
  rebuilt.reserve(std::max(buffer_.size(), count + unread));
  const auto* in = static_cast<const uint8_t*>(bytes);
  rebuilt.insert(rebuilt.end(), in, in + count);
  rebuilt.insert(rebuilt.end(), buffer_.begin() + read_, buffer_.begin() + write_);
  size_t keep = std::max(buffer_.size(), rebuilt.size());
  rebuilt.resize(keep, 0);
  buffer_.swap(rebuilt);
  read_ = 0;
  write_ = count + unread;
}
