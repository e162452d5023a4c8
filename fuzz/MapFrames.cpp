// The map server's packets through the whole client with the screen drawn
// between them: the game mode of an entered map (EnteredMap.h) runs whole
// frames (its packets, schedules, windows, logic steps and drawing on the null
// back end) as the stream arrives, as the program does in front of a person.
// Positions and sizes a stream makes up reach the projection and the screen
// boxes of the actors, ground skills and items, their gauges and emblems,
// and are drawn over many frames while the actors walk, slide and are hit;
// MapPackets, which ends its inputs with at most one drawn frame, cannot
// reach that.
//
// An input is one option byte (its low six bits: the piece size, 1 + bits;
// its other bits are not read) and server packets. Its bytes arrive in
// pieces; after each piece the game mode takes the packets the pieces
// completed, and after some of them (at most kDrawnFrames an input, spread
// over it, and after its last piece) it runs one whole frame 40 ms after the
// one before. The seeds are the stream fuzzer's: the local server's recorded
// sessions, played one after the other and mutated packet by packet as its
// hostile mode mutates them (fuzz/seed_corpus.py); besides them, the corpus
// keeps a few camera destinations by name (camera-destination-*), at and next
// to the bounds the client holds a camera to: no recorded session moves the
// camera, and without them the runs seldom made a camera packet to change. A
// custom mutator (FramedMutator.h) keeps the packets framed.
#include "EnteredMap.h"

namespace {

class DrawnMap : public fuzz::EnteredMap {
 public:
  DrawnMap() : EnteredMap(fuzz::InputFrames::kDrawnFrames) {}
};

}  // namespace

TIRNAVEL_FRAMED_FUZZ_TARGET(DrawnMap)
