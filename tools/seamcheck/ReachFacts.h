// The reach facts of one unit: which functions, classes and variables of the
// source root the unit's code names, and from where, for the unreached rule of
// the seam check (seamcheck.py joins every unit's facts into one graph and
// walks it from main).
#pragma once

#include <clang/AST/ASTContext.h>
#include <llvm/Support/JSON.h>

#include <string>

namespace reach {

// Writes the unit's reach facts as the value of the current JSON attribute.
// src is the source root's folder, root the project's (both end with '/').
void Write(clang::ASTContext& ctx, llvm::json::OStream& out, const std::string& src, const std::string& root);

}  // namespace reach
