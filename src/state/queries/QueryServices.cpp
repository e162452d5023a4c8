/*
 * Holds the replaceable query services: SetQueries installs an unowned pointer and returns the
 * previous one, and null restores the built-in default.
 */
#include "state/queries/QueryServices.h"

namespace state {
namespace {
QueryServices g_defaultQueries;
QueryServices* g_queries = nullptr;
}  // namespace

QueryServices& Queries() { return g_queries ? *g_queries : g_defaultQueries; }

QueryServices* SetQueries(QueryServices* services) {
  QueryServices* previous = g_queries;
  g_queries = services;
  return previous;
}

}  // namespace state
