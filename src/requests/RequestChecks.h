#pragma once
// The start-up check of the outgoing requests: each feature lists its request
// functions with the id each writes,
//
//   const RequestEntry kItemRequests[] = {
//       Entry<&RequestDropItem>(0x0363, "RequestDropItem"),
//   };
//
// and one row per feature in AllRequests.cpp hands the list to the check. The
// check calls every function with value-initialised arguments (zeros and empty
// texts) and compares what it wrote with the packet-length table: the id the
// entry names, the table's length for a fixed id, a length field equal to the
// packet's size (and at least the table's base length) for a variable one, and
// no id listed twice.
#include <cstdint>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "requests/Request.h"

class PacketLengthTable;

namespace requests {

struct RequestEntry {
  uint16_t id = 0;
  const char* name = "";
  // Writes the request with value-initialised arguments.
  Packet (*sample)() = nullptr;
};

namespace detail {
template <class F>
struct Arguments;
template <class R, class... A>
struct Arguments<R (*)(A...)> {
  using Tuple = std::tuple<std::remove_cvref_t<A>...>;
};
}  // namespace detail

template <auto Function>
Packet Sample() {
  typename detail::Arguments<decltype(Function)>::Tuple arguments{};
  return std::apply(Function, arguments);
}

template <auto Function>
constexpr RequestEntry Entry(uint16_t id, const char* name) {
  return RequestEntry{id, name, &Sample<Function>};
}

// A feature's list, as AllRequests.cpp gathers them.
struct RequestFeature {
  const char* name;
  std::span<const RequestEntry> entries;
};

// Every feature's list of requests.
std::span<const RequestFeature> AllRequestFeatures();

// Every fault of the lists against the table; empty when all is sound.
std::vector<std::string> CheckRequests(std::span<const RequestFeature> features, const PacketLengthTable& lengths);

// Every id some request writes, ascending.
std::vector<uint16_t> RequestIds(std::span<const RequestFeature> features);

}  // namespace requests
