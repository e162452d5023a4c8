#pragma once
// A linear byte queue: unread bytes between a read and a write position in one
// growable buffer. Dead bytes before the read position are reclaimed only when
// an append would run past the end.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class ByteQueue {
 public:
  ByteQueue() = default;

  // Empties the queue and sets the buffer size (growth fills with 0 bytes,
  // shrinking keeps the storage).
  void Reset(size_t size);
  void Append(size_t count, const void* bytes) {
    if (count == 0) return;
    std::memcpy(Reserve(count), bytes, count);
    write_ += count;
  }
  // Room for count more bytes at the write end, made as Append makes it (dead
  // bytes reclaimed, the buffer doubled when needed). The caller writes at
  // most count bytes there (a socket receives into it) and commits them.
  uint8_t* Reserve(size_t count) {
    if (write_ + count > buffer_.size()) MakeRoom(count);
    return buffer_.data() + write_;
  }
  void Commit(size_t count) { write_ += count; }
  // Copies and consumes count bytes; false (nothing changed) when fewer are unread.
  bool Read(size_t count, void* destination) {
    if (!Peek(count, destination)) return false;
    read_ += count;
    return true;
  }
  // Copies count bytes without consuming them.
  bool Peek(size_t count, void* destination) const {
    if (GetSize() < count) return false;
    if (count) std::memcpy(destination, buffer_.data() + read_, count);
    return true;
  }
  // Skip for a count known to be unread (a walk's bytes): no test.
  void Consume(size_t count) { read_ += count; }
  // Consumes every unread byte, and the queue starts over at its buffer's
  // start: the positions are set, not moved by a count, so a walk read to its
  // end leaves positions that do not wait for the walk's framing, and the next
  // bytes go where the last batch's went, with no dead bytes to reclaim.
  void ConsumeAll() { read_ = write_ = 0; }
  bool Skip(size_t count) {
    if (GetSize() < count) return false;
    read_ += count;
    return true;
  }
  // Places bytes in front of the unread bytes. Inline for bytes from outside
  // the queue's storage that go into an empty queue (at the buffer's start:
  // a queue read to its end takes the next bytes there) or fit in the dead
  // bytes before the unread ones.
  void PushFront(size_t count, const void* bytes) {
    const auto* in = static_cast<const uint8_t*>(bytes);
    const auto at = reinterpret_cast<uintptr_t>(in);
    const auto start = reinterpret_cast<uintptr_t>(buffer_.data());
    const size_t size = buffer_.size();
    if (count != 0 && at - start >= size) [[likely]] {
      if (read_ == write_ && count <= size) [[likely]] {
        read_ = 0;
        write_ = count;
        std::memcpy(buffer_.data(), in, count);
        return;
      }
      if (count <= read_) {
        read_ -= count;
        std::memcpy(buffer_.data() + read_, in, count);
        return;
      }
    }
    PushFrontElsewhere(count, in);
  }

  size_t GetSize() const { return write_ - read_; }
  bool Empty() const { return write_ == read_; }
  size_t BufferSize() const { return buffer_.size(); }
  // The unread bytes (valid until the next change).
  const uint8_t* Data() const { return buffer_.data() + read_; }

 private:
  void MakeRoom(size_t count);
  // PushFront's other cases: nothing, bytes from the queue's own storage, or
  // more than the dead bytes hold.
  void PushFrontElsewhere(size_t count, const uint8_t* in);

  std::vector<uint8_t> buffer_;
  size_t read_ = 0;
  size_t write_ = 0;
};
