// The map server's packets through the whole client: the game mode of an
// entered map (EnteredMap.h), one input after the other.
//
// An input is one option byte (its low six bits: the piece size, 1 + bits;
// bit 6: the input ends with a drawn frame) and server packets. Its bytes
// arrive in pieces; after each piece the game mode takes the packets the
// pieces completed, and after some of them (at most kLogicSteps an input,
// spread over it) it runs one logic step without drawing. An input with its
// drawing bit ends with one drawn frame, where only the windows the input
// changed are drawn again; drawing was most of an input's time, so the other
// inputs end after their last step (the mutator gives the drawing bit to one
// mutant in sixteen) and run as the program does with its full screen in the
// background: the frames a modal box runs until it is answered draw nothing.
// A custom mutator (FramedMutator.h) keeps the packets framed: ids of the
// routing table with their lengths.
#include "EnteredMap.h"

TIRNAVEL_FRAMED_FUZZ_TARGET(fuzz::EnteredMap)
