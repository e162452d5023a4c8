/*
 * Spells out barter goods as journal text, one overload for plain goods and one for expanded
 * goods. Both append to the line they are given and keep what it already holds. They stand in the
 * namespace of the goods, where argument-dependent lookup finds them for an unqualified call.
 */
#include "journal/handlers/barter/RecordingBarterPort.h"

#include <string>

namespace state {

void AppendJournal(std::string& line, const BarterItem& g) {
  line += journal::Line("item=" + journal::Quoted(g.itemIdText), journal::Field("type", g.itemType),
                        journal::Field("count", g.count), journal::Field("unlimited", g.unlimited),
                        journal::Field("currency", g.currencyItemId), journal::Field("price", g.price),
                        journal::Field("weight", g.weight), journal::Field("index", g.index),
                        journal::Field("view", g.viewId), journal::Field("location", g.equipLocation));
}

void AppendJournal(std::string& line, const ExpandedBarterItem& g) {
  line += journal::Line("item=" + journal::Quoted(g.itemIdText), journal::Field("type", g.itemType),
                        journal::Field("count", g.count), journal::Field("unlimited", g.unlimited),
                        journal::Field("weight", static_cast<int>(g.weight)), journal::Field("index", g.index),
                        journal::Field("price", g.price), journal::Field("view", g.viewId),
                        journal::Field("location", g.equipLocation));
  // Each material adds its own group with a leading space: item 501, refine 7, count 3, type 4
  // gives " material=501+7x3/4". Without materials nothing is added.
  for (const BarterMaterial& m : g.materials)
    line += " material=" + std::to_string(m.itemId) + "+" + std::to_string(m.minRefine) + "x" +
            std::to_string(m.count) + "/" + std::to_string(m.itemType);
}

}  // namespace state
