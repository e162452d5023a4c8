// seamfacts: the compiler's view of the program's units, as facts for the seam
// check (seamcheck.py). For each unit named on the command line it parses the
// unit with the flags of the compile database and writes one JSON file with
//   - the classes declared under the source root: their bases, fields and
//     methods (virtual, pure, with a body, what the body is: nothing, a constant
//     answer, or more);
//   - the methods defined in the unit (out-of-line bodies included);
//   - every use of a field of those classes in the unit's code: read, written
//     (set, or reset to a constant), initialised, or escaped (its address or a
//     non-const reference taken, so either);
//   - the member names used in templates that were never instantiated;
//   - what the unit's functions name and make, for the unreached rule
//     (ReachFacts.cpp).
// Only code whose place is under the source root counts; the standard library
// and the other libraries' headers are skipped.
#include "ReachFacts.h"

#include <clang/AST/ASTConsumer.h>
#include <clang/AST/ASTContext.h>
#include <clang/AST/DeclCXX.h>
#include <clang/AST/DeclTemplate.h>
#include <clang/AST/Expr.h>
#include <clang/AST/ExprCXX.h>
#include <clang/AST/RecursiveASTVisitor.h>
#include <clang/AST/StmtCXX.h>
#include <clang/Basic/SourceManager.h>
#include <clang/Frontend/CompilerInstance.h>
#include <clang/Frontend/FrontendAction.h>
#include <clang/Lex/Lexer.h>
#include <clang/Tooling/ArgumentsAdjusters.h>
#include <clang/Tooling/CompilationDatabase.h>
#include <clang/Tooling/Tooling.h>
#include <llvm/Support/JSON.h>
#include <llvm/Support/raw_ostream.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace clang;

namespace {

// The program keeps its run state in these three globals, because the frontend action is created
// by a factory that takes no arguments. main sets both roots once, then sets gOutPath anew before
// running the tool on a unit. Consumer walks the parsed unit with Facts and writes the result to
// gOutPath, so units have to be handled one after another. InSrc, Where and SpanOf compare file
// names with the roots as plain text, which is why both roots end in a slash.
std::string gRoot;     // the project's root, with a trailing '/'
std::string gSrc;      // its source folder (root + "src/")
std::string gOutPath;  // where the current unit's facts go

// Uses of one field in one unit.
struct FieldUse {
  // One use may raise two counters: n_ += 2 adds to both read and set. A plain write goes to reset
  // when the value is constant and to set when it is not; a constructor's member initialiser is
  // split the same way between init and ctorSet. Template patterns and their instantiations are
  // both walked, so the numbers count sightings and not distinct places in the source.
  int read = 0, set = 0, reset = 0, init = 0, ctorSet = 0, escape = 0;
  std::map<std::string, int> resetValues, initValues;  // the constants written, and those a constructor begins with
  std::vector<std::string> readSites, writeSites;
};

// A place in a file as byte offsets, for the tools that rewrite the code.
struct Span {
  // The default of -1 means no span could be given, and WriteSpan then leaves the attribute out.
  // The end is the offset where the last token starts, not the offset behind it: for a body "{ }"
  // whose opening brace is at 10, begin is 10 and end is 12.
  std::string file;
  long begin = -1, end = -1;
};

// Filled by Method and used twice: in ClassFact::methods for what the class declares, and in defs_
// for definitions with a body. The entry made from a mere declaration has hasBody false and an
// empty bodyKind, even when the body stands elsewhere in the unit.
struct MethodFact {
  std::string name, sig, loc;
  Span decl, body;  // the whole declaration; the body's braces
  bool isVirtual = false, pure = false, isStatic = false, special = false, hasBody = false, deleted = false;
  std::string bodyKind, bodyText;
  std::vector<std::string> overrides;  // "Class::Method"
};

// inClassInit says that an initialiser is written at the field, inClassConst that its value is
// also constant. For "int n = 4;" both are true and initValue is "4"; for "int n = f();" only the
// first is true and initValue stays empty.
struct FieldFact {
  std::string name, type, loc, access;
  bool isConst = false, isRef = false, inClassInit = false, inClassConst = false, isMutable = false;
  std::string initValue;  // the in-class initialiser's value when constant
  bool isPublicStructField = false;
};

// One class definition, held as plain strings and flags so that Write can run without going back
// to the declarations. A base that is itself a known class is named through ClassName, so it
// matches the name in that class's own entry.
struct ClassFact {
  std::string name, loc, tag;
  Span braces;
  bool polymorphic = false, abstract = false, isTemplate = false, isUnion = false, anonymous = false;
  std::vector<std::string> bases;
  std::vector<FieldFact> fields;
  std::vector<MethodFact> methods;
};

// Code from a macro counts as being where the macro is expanded, since getFileLoc maps it there.
// The resolved path is preferred over the name used in the include, so the root has to be given in
// resolved form for the prefix to match. Invalid places and those without a file, such as built-in
// declarations, give false.
bool InSrc(const SourceManager& sm, SourceLocation loc) {
  if (loc.isInvalid()) return false;
  const SourceLocation spelling = sm.getFileLoc(loc);
  const FileEntry* file = sm.getFileEntryForID(sm.getFileID(spelling));
  if (!file) return false;
  llvm::StringRef name = file->tryGetRealPathName();
  if (name.empty()) name = file->getName();
  return name.startswith(gSrc);
}

// Gives "file:line:column" with the root cut off: with root /p/, a place in /p/src/a.h becomes
// "src/a.h:12:5". A file outside the root keeps its full path, and a place that cannot be resolved
// gives "?". ClassName cuts this text at the first colon and Site at the last one, so both depend
// on the order of the parts.
std::string Where(const SourceManager& sm, SourceLocation loc) {
  const SourceLocation at = sm.getFileLoc(loc);
  const PresumedLoc p = sm.getPresumedLoc(at);
  if (p.isInvalid()) return "?";
  std::string file = p.getFilename();
  if (const FileEntry* entry = sm.getFileEntryForID(sm.getFileID(at))) {
    llvm::StringRef real = entry->tryGetRealPathName();
    if (!real.empty()) file = real.str();
  }
  if (file.rfind(gRoot, 0) == 0) file = file.substr(gRoot.size());
  return file + ":" + std::to_string(p.getLine()) + ":" + std::to_string(p.getColumn());
}

std::string RealName(const SourceManager& sm, SourceLocation at) {
  if (const FileEntry* entry = sm.getFileEntryForID(sm.getFileID(at))) {
    llvm::StringRef real = entry->tryGetRealPathName();
    return real.empty() ? entry->getName().str() : real.str();
  }
  return {};
}

// An empty span comes back when either end is invalid or the two ends lie in different files,
// because offsets from two files cannot form one range. Ends inside a macro are moved to the place
// of its expansion first.
Span SpanOf(const SourceManager& sm, SourceRange range) {
  Span span;
  const SourceLocation begin = sm.getFileLoc(range.getBegin()), end = sm.getFileLoc(range.getEnd());
  if (begin.isInvalid() || end.isInvalid() || sm.getFileID(begin) != sm.getFileID(end)) return span;
  span.file = RealName(sm, begin);
  if (span.file.rfind(gRoot, 0) == 0) span.file = span.file.substr(gRoot.size());
  span.begin = sm.getFileOffset(begin);
  span.end = sm.getFileOffset(end);
  return span;
}

// The class's name as the check keys it: qualified, template arguments
// dropped, and the file in front for a class inside an anonymous namespace.
std::string ClassName(const CXXRecordDecl* rd, const SourceManager& sm) {
  // An instantiation or specialisation is replaced by its template's pattern before the name is
  // taken, so uses in Box<int> and Box<long> gather under the single name Box.
  if (const auto* spec = dyn_cast<ClassTemplateSpecializationDecl>(rd)) {
    if (const ClassTemplateDecl* t = spec->getSpecializedTemplate()) rd = t->getTemplatedDecl();
  }
  std::string name = rd->getQualifiedNameAsString();
  if (rd->isInAnonymousNamespace()) {
    std::string file = Where(sm, rd->getLocation());
    file = file.substr(0, file.find(':'));
    name = file + "#" + name;
  }
  return name;
}

// Peels off parentheses, implicit casts, temporaries and the explicit C-style, functional and
// static casts until the expression underneath is reached. Besides finding constants under casts,
// the result serves as an identity: two expressions are taken for the same operand when they strip
// to the same node. Null goes in and comes out as null.
const Expr* Strip(const Expr* e) {
  while (e) {
    e = e->IgnoreParens();
    if (const auto* c = dyn_cast<ImplicitCastExpr>(e)) {
      e = c->getSubExpr();
    } else if (const auto* c = dyn_cast<ExprWithCleanups>(e)) {
      e = c->getSubExpr();
    } else if (const auto* c = dyn_cast<MaterializeTemporaryExpr>(e)) {
      e = c->getSubExpr();
    } else if (const auto* c = dyn_cast<CXXBindTemporaryExpr>(e)) {
      e = c->getSubExpr();
    } else if (const auto* c = dyn_cast<CXXFunctionalCastExpr>(e)) {
      e = c->getSubExpr();
    } else if (const auto* c = dyn_cast<CStyleCastExpr>(e)) {
      e = c->getSubExpr();
    } else if (const auto* c = dyn_cast<CXXStaticCastExpr>(e)) {
      e = c->getSubExpr();
    } else {
      break;
    }
  }
  return e;
}

// True when the expression is a value fixed at compile time: a literal, an
// enumerator, a constant, nullptr, an empty or constant brace list, a
// default-made value, or a string made from a literal.
bool IsConstant(const Expr* e, ASTContext& ctx) {
  // No expression at all counts as constant, which matches the "{}" that ConstValue gives for it.
  e = Strip(e);
  if (!e) return true;
  if (isa<IntegerLiteral, FloatingLiteral, CXXBoolLiteralExpr, StringLiteral, CharacterLiteral,
          CXXNullPtrLiteralExpr, GNUNullExpr, CXXScalarValueInitExpr, ImplicitValueInitExpr>(e))
    return true;
  if (const auto* u = dyn_cast<UnaryOperator>(e)) {
    if (u->getOpcode() == UO_Minus || u->getOpcode() == UO_Plus || u->getOpcode() == UO_Not ||
        u->getOpcode() == UO_LNot)
      return IsConstant(u->getSubExpr(), ctx);
    return false;
  }
  if (const auto* d = dyn_cast<DeclRefExpr>(e)) {
    if (isa<EnumConstantDecl>(d->getDecl())) return true;
    // A const variable counts only with static storage and an initialiser that is itself constant,
    // so the test follows chains such as one global constant set from another. A const local
    // computed at run time fails here, though its type is const too.
    if (const auto* v = dyn_cast<VarDecl>(d->getDecl()))
      return v->isConstexpr() || (v->getType().isConstQualified() && v->hasGlobalStorage() && v->getInit() &&
                                  IsConstant(v->getInit(), ctx));
    return false;
  }
  if (const auto* il = dyn_cast<InitListExpr>(e)) {
    for (const Expr* init : il->inits())
      if (!IsConstant(init, ctx)) return false;
    return true;
  }
  if (const auto* c = dyn_cast<CXXConstructExpr>(e)) {
    // A copy or move is as constant as the thing copied. Other constructions need each written
    // argument to be constant; default arguments are passed over, and a construction without
    // arguments passes.
    if (c->getConstructor() && (c->getConstructor()->isCopyOrMoveConstructor())) return IsConstant(c->getArg(0), ctx);
    for (const Expr* arg : c->arguments())
      if (!isa<CXXDefaultArgExpr>(arg) && !IsConstant(arg, ctx)) return false;
    return true;
  }
  if (const auto* b = dyn_cast<BinaryOperator>(e)) {
    if (b->isAssignmentOp() || b->isCommaOp()) return false;
    return IsConstant(b->getLHS(), ctx) && IsConstant(b->getRHS(), ctx);
  }
  if (isa<CXXDefaultArgExpr>(e)) return true;
  if (const auto* c = dyn_cast<ConditionalOperator>(e))
    return IsConstant(c->getCond(), ctx) && IsConstant(c->getTrueExpr(), ctx) && IsConstant(c->getFalseExpr(), ctx);
  if (e->isValueDependent() || e->isTypeDependent()) return false;
  return false;
}

// The value of a constant, as the check compares it with a member's first
// value: a number in decimal, "{}" for an empty or default-made value (of a
// class, or zero), "?" otherwise.
std::string ConstValue(const Expr* e, ASTContext& ctx) {
  // Callers ask IsConstant first, so this only has to put a known constant into words. Zero,
  // false, nullptr and an empty brace list all become "{}", which lets "n = 0" compare equal to
  // "int n{}". The answer "?" means not comparable: two different values may both give it, so
  // equal question marks prove nothing.
  e = Strip(e);
  if (!e) return "{}";
  if (const auto* c = dyn_cast<CXXConstructExpr>(e)) {
    if (c->getConstructor() && c->getConstructor()->isCopyOrMoveConstructor() && c->getNumArgs() == 1)
      return ConstValue(c->getArg(0), ctx);
    bool none = true;
    for (const Expr* arg : c->arguments())
      if (!isa<CXXDefaultArgExpr>(arg)) none = false;
    // A constructor called with nothing but its default arguments makes the default value, the
    // same as one called with none.
    if (none) return "{}";
    if (c->getNumArgs() == 1)
      if (const auto* text = dyn_cast<StringLiteral>(Strip(c->getArg(0)))) return text->getLength() == 0 ? "{}" : "?";
    return "?";
  }
  if (const auto* il = dyn_cast<InitListExpr>(e)) {
    if (il->getNumInits() == 0) return "{}";
    // Braces around one scalar are looked through, so int{5} gives "5". A one-element list for a
    // class or an array is not the value of that element and gives "?".
    if (il->getNumInits() == 1 && il->getType()->isScalarType()) return ConstValue(il->getInit(0), ctx);
    return "?";
  }
  if (isa<CXXScalarValueInitExpr, ImplicitValueInitExpr, CXXNullPtrLiteralExpr, GNUNullExpr>(e)) return "{}";
  // This test has to come before the evaluation below: clang's constant evaluator must not be
  // given an expression that still depends on a template parameter.
  if (e->isValueDependent() || e->isTypeDependent()) return "?";
  Expr::EvalResult result;
  // Evaluating instead of reading the literal lets 2 + 3 and an enumerator of value 5 both come
  // out as "5".
  if (e->getType()->isIntegralOrEnumerationType() && e->EvaluateAsInt(result, ctx)) {
    const llvm::APSInt& v = result.Val.getInt();
    return v == 0 ? "{}" : llvm::toString(v, 10);
  }
  if (e->getType()->isRealFloatingType() && e->EvaluateAsRValue(result, ctx) && result.Val.isFloat()) {
    if (result.Val.getFloat().isZero()) return "{}";
    llvm::SmallString<32> text;
    result.Val.getFloat().toString(text);
    return text.str().str();
  }
  if (e->getType()->isPointerType() && e->isNullPointerConstant(ctx, Expr::NPC_ValueDependentIsNotNull)) return "{}";
  return "?";
}

// A statement that does nothing: "(void)x;", an empty statement.
bool DoesNothing(const Stmt* s) {
  // Used by BodyKind to pass over filler such as a stray semicolon or a "(void)x;" that marks a
  // parameter as unused. A nested block does nothing when all its statements do nothing, so "{ ; {
  // (void)x; } }" qualifies and so does "{}".
  if (isa<NullStmt>(s)) return true;
  if (const auto* c = dyn_cast<CStyleCastExpr>(s)) return c->getType()->isVoidType();
  if (const auto* c = dyn_cast<CXXStaticCastExpr>(s)) return c->getType()->isVoidType();
  if (const auto* c = dyn_cast<CompoundStmt>(s)) {
    for (const Stmt* inner : c->body())
      if (!DoesNothing(inner)) return false;
    return true;
  }
  return false;
}

// "empty" (does nothing), "const" (only answers a fixed value), or "code".
std::string BodyKind(const Stmt* body, ASTContext& ctx) {
  // Examples: "{ (void)a; }" and "{ return; }" are "empty", "{ return 0; }" is "const", "{ return
  // n_; }" is "code". A second return or any other statement makes it "code" at once. So does a
  // missing body or one that is not a plain block, such as a function try block.
  const auto* block = dyn_cast_or_null<CompoundStmt>(body);
  if (!block) return "code";
  const ReturnStmt* ret = nullptr;
  for (const Stmt* s : block->body()) {
    if (DoesNothing(s)) continue;
    if (const auto* r = dyn_cast<ReturnStmt>(s)) {
      if (ret) return "code";
      ret = r;
      continue;
    }
    return "code";
  }
  if (!ret) return "empty";
  if (!ret->getRetValue()) return "empty";
  return IsConstant(ret->getRetValue(), ctx) ? "const" : "code";
}

// Gives the text on one line: runs of blanks, tabs and newlines become one space, and leading ones
// are dropped. Text over 160 bytes is cut to 157 plus three dots.
std::string SourceText(const Stmt* s, const SourceManager& sm, const LangOptions& lo) {
  const CharSourceRange range = CharSourceRange::getTokenRange(sm.getFileLoc(s->getBeginLoc()),
                                                              sm.getFileLoc(s->getEndLoc()));
  std::string text = Lexer::getSourceText(range, sm, lo).str();
  std::string flat;
  bool space = false;
  for (char c : text) {
    if (c == '\n' || c == '\t' || c == ' ') {
      space = true;
      continue;
    }
    if (space && !flat.empty()) flat += ' ';
    space = false;
    flat += c;
  }
  if (flat.size() > 160) flat = flat.substr(0, 157) + "...";
  // The repair has to come after the cut, which counts bytes and may split a multi-byte character;
  // the JSON writer expects valid UTF-8.
  return llvm::json::fixUTF8(flat);
}

// Matched by bare method name, whatever the class, and only after const methods have been sorted
// out as reads. A non-const method whose name is in none of the three lists is taken as an escape,
// so forgetting a name here makes the facts vaguer: the use then counts as possibly a read and
// possibly a write.
const std::set<std::string> kMutators = {"push_back", "emplace_back", "push_front", "emplace_front", "emplace",
                                         "emplace_hint", "insert", "insert_or_assign", "try_emplace", "erase",
                                         "resize", "assign", "pop_back", "pop_front", "push", "pop", "swap",
                                         "append", "replace", "merge", "splice", "fill", "set", "store",
                                         "exchange", "fetch_add", "fetch_sub", "operator=", "operator+=",
                                         "operator-=", "operator|=", "operator&=", "operator^=", "operator<<=",
                                         "operator>>=", "operator*=", "operator/=", "operator%=", "operator++",
                                         "operator--", "flip", "splice_after", "insert_after", "erase_after",
                                         "sort", "remove", "remove_if", "unique", "reverse", "shrink_to_fit",
                                         "reserve", "extract"};
// These count as a reset only when called without arguments; UseOf treats reset(p) as a plain
// write.
const std::set<std::string> kResets = {"clear", "reset"};
// Non-const methods that only look (a container's size): a read. Those that
// hand out a way in (begin, data, operator[], find) may write as well.
const std::set<std::string> kReaders = {"size",   "empty",       "count",       "contains", "c_str",    "length",
                                        "substr", "compare",     "starts_with", "ends_with", "str",     "test",
                                        "any",    "all",         "none",        "has_value", "value_or", "capacity",
                                        "load",   "operator bool"};

// Walks one parsed unit and gathers its facts; Write then puts them out, so it has to be called
// after the traversal. The Traverse overrides keep stack_ and function_ in step with the place in
// the tree, and the Visit methods rely on them to judge a use by what surrounds it. The Visit
// methods return true even for what they skip, since false would end the whole walk.
class Facts : public RecursiveASTVisitor<Facts> {
 public:
  explicit Facts(ASTContext& ctx) : ctx_(ctx), sm_(ctx.getSourceManager()) {}

  // In a template's pattern many members are only names. Walking the instantiations as well
  // resolves them to real fields, and Key brings these back to the place of the pattern's field.
  bool shouldVisitTemplateInstantiations() const { return true; }
  // Compiler-made code stays out, so an implicit copy constructor does not count as a read of all
  // the fields it copies.
  bool shouldVisitImplicitCode() const { return false; }

  // Keeps the chain of enclosing statements, outermost first, with the statement being visited on
  // top. Overriding this form makes the base class come back here for every child instead of
  // working children off a queue, which is what keeps the stack a true chain of parents.
  bool TraverseStmt(Stmt* s) {
    if (!s) return true;
    stack_.push_back(s);
    const bool result = RecursiveASTVisitor::TraverseStmt(s);
    stack_.pop_back();
    return result;
  }

  bool TraverseDecl(Decl* d) {
    if (!d) return true;
    // Declarations outside the project (the libraries' headers) are skipped
    // whole, their templates' instantiations with them.
    if (!isa<TranslationUnitDecl, NamespaceDecl, LinkageSpecDecl>(d) && !InSrc(sm_, d->getLocation())) return true;
    // A function or a class starts afresh: what holds an expression in it is
    // inside it.
    if (!isa<FunctionDecl, CXXRecordDecl>(d)) return RecursiveASTVisitor::TraverseDecl(d);
    // The stack is set aside and not cleared, because a local class can stand in the middle of an
    // expression whose walk goes on afterwards. A class changes only the stack; function_ changes
    // only on entering a function. Both are put back after the walk.
    std::vector<Stmt*> savedStack;
    savedStack.swap(stack_);
    const Decl* savedFunction = function_;
    if (isa<FunctionDecl>(d)) function_ = d;
    const bool result = RecursiveASTVisitor::TraverseDecl(d);
    function_ = savedFunction;
    stack_.swap(savedStack);
    return result;
  }

  // Records the member initialisers of a constructor: ": n_(0)" adds to init with the value "{}",
  // ": n_(n)" adds to ctorSet and notes the place. Initialisers that are not written out, among
  // them those taken from the field's in-class default, are left out here because
  // VisitCXXRecordDecl records that default with the class.
  bool TraverseConstructorInitializer(CXXCtorInitializer* init) {
    if (init->isWritten() && init->getMember() && InSrc(sm_, init->getSourceLocation())) {
      FieldUse& use = Use(init->getMember());
      if (IsConstant(init->getInit(), ctx_)) {
        ++use.init;
        ++use.initValues[ConstValue(init->getInit(), ctx_)];
      } else {
        ++use.ctorSet;
        Site(use.writeSites, init->getSourceLocation());
      }
    }
    // The initialiser's own expression is walked with an empty stack, so a field named in it, as
    // in ": a_(b_)", is judged by this expression alone.
    std::vector<Stmt*> savedStack;
    savedStack.swap(stack_);
    const bool result = RecursiveASTVisitor::TraverseConstructorInitializer(init);
    stack_.swap(savedStack);
    return result;
  }

  bool VisitCXXRecordDecl(CXXRecordDecl* rd) {
    if (!rd->isThisDeclarationADefinition() || rd->isLambda() || !InSrc(sm_, rd->getLocation())) return true;
    // Instantiations made from a template are left out, as the template's pattern already gives
    // the entry. Specialisations written by hand have their own fields and methods and are kept,
    // under the template's name.
    if (isa<ClassTemplateSpecializationDecl>(rd) &&
        !isa<ClassTemplatePartialSpecializationDecl>(rd) &&
        cast<ClassTemplateSpecializationDecl>(rd)->getSpecializationKind() != TSK_ExplicitSpecialization)
      return true;
    ClassFact c;
    c.name = ClassName(rd, sm_);
    c.loc = Where(sm_, rd->getLocation());
    c.tag = rd->isStruct() ? "struct" : rd->isUnion() ? "union" : "class";
    c.braces = SpanOf(sm_, rd->getBraceRange());
    c.isUnion = rd->isUnion();
    c.anonymous = rd->getName().empty();
    // Also true for an ordinary class nested in a template, since its members may depend on the
    // outer parameters.
    c.isTemplate = rd->getDescribedClassTemplate() != nullptr || rd->isDependentContext();
    c.polymorphic = rd->isPolymorphic();
    c.abstract = rd->isAbstract();
    for (const CXXBaseSpecifier& base : rd->bases()) {
      // A base that depends on a template parameter may have no class behind it yet; its type as
      // spelled then stands in for the name.
      const CXXRecordDecl* b = base.getType()->getAsCXXRecordDecl();
      c.bases.push_back(b ? ClassName(b, sm_) : base.getType().getAsString());
    }
    for (const FieldDecl* f : rd->fields()) {
      FieldFact ff;
      ff.name = f->getName().str();
      ff.type = llvm::json::fixUTF8(f->getType().getAsString());
      ff.loc = Where(sm_, f->getLocation());
      ff.access = f->getAccess() == AS_public ? "public" : f->getAccess() == AS_protected ? "protected" : "private";
      ff.isConst = f->getType().isConstQualified();
      ff.isRef = f->getType()->isReferenceType();
      ff.isMutable = f->isMutable();
      ff.inClassInit = f->hasInClassInitializer();
      ff.inClassConst = f->hasInClassInitializer() && f->getInClassInitializer() &&
                        IsConstant(f->getInClassInitializer(), ctx_);
      if (ff.inClassConst) ff.initValue = ConstValue(f->getInClassInitializer(), ctx_);
      c.fields.push_back(ff);
    }
    for (const Decl* d : rd->decls()) {
      const auto* m = dyn_cast<CXXMethodDecl>(d);
      // A method template sits in the class as a FunctionTemplateDecl, so the method has to be
      // taken out of it or it would be missing from the list.
      if (const auto* t = dyn_cast<FunctionTemplateDecl>(d)) m = dyn_cast<CXXMethodDecl>(t->getTemplatedDecl());
      if (!m || m->isImplicit()) continue;
      MethodFact mf = Method(m);
      c.methods.push_back(mf);
    }
    classes_.push_back(c);
    return true;
  }

  // Collects methods at the declaration that carries the body, inside the class or out of line, so
  // an inline method appears both here and in its class's list. Bodies of implicit instantiations
  // are skipped because the pattern's body is recorded already.
  bool VisitCXXMethodDecl(CXXMethodDecl* m) {
    if (!m->doesThisDeclarationHaveABody() || m->isImplicit() || !InSrc(sm_, m->getLocation())) return true;
    if (m->getTemplateSpecializationKind() == TSK_ImplicitInstantiation) return true;
    const CXXRecordDecl* rd = m->getParent();
    if (rd->isLambda()) return true;
    if (const auto* spec = dyn_cast<ClassTemplateSpecializationDecl>(rd))
      if (spec->getSpecializationKind() == TSK_ImplicitInstantiation) return true;
    MethodFact mf = Method(m);
    defs_.push_back({ClassName(rd, sm_), mf});
    return true;
  }

  // Copies and moves are construct expressions too and enter the class like any other
  // construction. An aggregate made with braces runs no constructor and does not come through
  // here.
  bool VisitCXXConstructExpr(CXXConstructExpr* e) {
    if (const CXXConstructorDecl* ctor = e->getConstructor())
      if (InSrc(sm_, ctor->getParent()->getLocation())) constructs_.insert(ClassName(ctor->getParent(), sm_));
    return true;
  }

  // Static members and methods are reached through the same kind of expression but are not
  // FieldDecls, so they drop out. TraverseStmt has pushed this expression before the visit, which
  // makes the top of the stack the access itself and size() - 1 a valid index.
  bool VisitMemberExpr(MemberExpr* e) {
    const auto* f = dyn_cast<FieldDecl>(e->getMemberDecl());
    if (!f || !Counted(f) || !InSrc(sm_, e->getExprLoc())) return true;
    Classify(f, stack_.size() - 1, e->getExprLoc());
    return true;
  }

  bool VisitDeclRefExpr(DeclRefExpr* e) {
    // &Class::field: a pointer to the member, through which either may happen.
    if (const auto* f = dyn_cast<FieldDecl>(e->getDecl()))
      if (Counted(f) && InSrc(sm_, e->getExprLoc())) {
        FieldUse& use = Use(f);
        ++use.escape;
        Site(use.readSites, e->getExprLoc());
      }
    return true;
  }

  // Here the object's type is unknown until instantiation, so only the member's name can be kept,
  // without a class. The pattern is walked even if the template is instantiated, so a name can
  // stand here while its field also has entries in uses_.
  bool VisitCXXDependentScopeMemberExpr(CXXDependentScopeMemberExpr* e) {
    if (InSrc(sm_, e->getExprLoc())) dependentNames_.insert(e->getMember().getAsString());
    return true;
  }
  bool VisitUnresolvedMemberExpr(UnresolvedMemberExpr* e) {
    if (InSrc(sm_, e->getExprLoc())) dependentNames_.insert(e->getName().getAsString());
    return true;
  }

  bool VisitInitListExpr(InitListExpr* e) {
    // Clang keeps a brace list in two forms, as written and as understood, and the walk may meet
    // both. The semantic form has one slot per field in order of declaration, even for a list
    // written as {.b = 2}. seenLists_ makes sure each list is counted once.
    InitListExpr* semantic = e->isSemanticForm() ? e : e->getSemanticForm();
    if (!semantic || !seenLists_.insert(semantic).second || !InSrc(sm_, e->getBeginLoc())) return true;
    const auto* rd = semantic->getType()->getAsCXXRecordDecl();
    if (!rd || !rd->hasDefinition()) return true;
    if (rd->isUnion()) {
      if (const FieldDecl* f = semantic->getInitializedFieldInUnion())
        if (Counted(f)) Aggregate(f, semantic->getNumInits() ? semantic->getInit(0) : nullptr, e->getBeginLoc());
      return true;
    }
    // Bases take the first slots of an aggregate's list: with one base and fields x and y, slot 0
    // is the base, 1 is x and 2 is y. Unnamed bit-fields have no slot. The index moves on even for
    // a field that is not counted, or later values would land on the wrong fields.
    unsigned index = rd->getNumBases();
    for (const FieldDecl* f : rd->fields()) {
      if (f->isUnnamedBitfield()) continue;
      if (index >= semantic->getNumInits()) break;
      const Expr* init = semantic->getInit(index++);
      if (Counted(f)) Aggregate(f, init, e->getBeginLoc());
    }
    return true;
  }

  bool VisitDecompositionDecl(DecompositionDecl* d) {
    if (!InSrc(sm_, d->getLocation())) return true;
    // "auto& [a, b] = s" lets the fields be changed through a and b, so they escape; "auto [a, b]"
    // and "const auto& [a, b]" only read. The bindings are handled here because the member access
    // behind each one is implicit code, which the walk does not enter.
    const bool byRef = d->getType()->isLValueReferenceType() && !d->getType().getNonReferenceType().isConstQualified();
    for (const BindingDecl* b : d->bindings()) {
      const auto* me = dyn_cast_or_null<MemberExpr>(b->getBinding() ? Strip(b->getBinding()) : nullptr);
      if (!me) continue;
      const auto* f = dyn_cast<FieldDecl>(me->getMemberDecl());
      if (!f || !Counted(f)) continue;
      FieldUse& use = Use(f);
      ++(byRef ? use.escape : use.read);
      Site(use.readSites, d->getLocation());
    }
    return true;
  }

  bool VisitCallExpr(CallExpr* e) {
    const FunctionDecl* callee = e->getDirectCallee();
    if (!callee || !InSrc(sm_, e->getExprLoc())) return true;
    // Operators have no plain identifier, and asking for their name that way is not allowed, hence
    // the test first.
    const std::string name = callee->getIdentifier() ? callee->getName().str() : std::string();
    // make_unique and make_shared make the class of their argument.
    if (name == "make_unique" || name == "make_shared") {
      // The object is constructed inside the library's template, which TraverseDecl skips, so
      // VisitCXXConstructExpr would not see it. The first template argument names the class made.
      if (const TemplateArgumentList* args = callee->getTemplateSpecializationArgs(); args && args->size() > 0)
        if (args->get(0).getKind() == TemplateArgument::Type)
          if (const auto* rd = args->get(0).getAsType()->getAsCXXRecordDecl())
            if (InSrc(sm_, rd->getLocation())) constructs_.insert(ClassName(rd, sm_));
      return true;
    }
    // memcpy, memset and their kind over a record: every field of it at once.
    if (name != "memcpy" && name != "memset" && name != "memmove" && name != "memcmp") return true;
    // Strip removes the conversion to void*, so the argument still shows its real type. For
    // memset(&r, 0, n) the address operator is taken off and the type is that of r; for a pointer
    // p it is the type p points to. Both sides of a copy are examined.
    for (const Expr* arg : e->arguments()) {
      const Expr* a = Strip(arg);
      if (const auto* u = dyn_cast<UnaryOperator>(a); u && u->getOpcode() == UO_AddrOf) a = Strip(u->getSubExpr());
      QualType t = a->getType();
      if (t->isPointerType()) t = t->getPointeeType();
      if (const auto* rd = t->getAsCXXRecordDecl())
        if (InSrc(sm_, rd->getLocation())) rawRecords_.insert(ClassName(rd, sm_));
    }
    return true;
  }

  // It is the type being cast from that counts: once a record is seen as something else, its
  // fields can be touched without being named.
  bool VisitCXXReinterpretCastExpr(CXXReinterpretCastExpr* e) {
    if (!InSrc(sm_, e->getExprLoc())) return true;
    QualType t = e->getSubExpr()->getType();
    if (t->isPointerType()) t = t->getPointeeType();
    if (const auto* rd = t->getAsCXXRecordDecl())
      if (InSrc(sm_, rd->getLocation())) rawRecords_.insert(ClassName(rd, sm_));
    return true;
  }

  // Classes and definitions come out in the order of the walk, while the sets and the uses are
  // sorted by key, so the same unit gives the same file each time. A field without any recorded
  // use has no entry under "uses".
  void Write(llvm::raw_ostream& out, const std::string& unit) {
    llvm::json::OStream j(out);
    j.object([&] {
      j.attribute("unit", unit);
      j.attributeBegin("reach");
      // reach::Write puts its value straight into the same stream, so it has to run between the
      // begin and end of this attribute.
      reach::Write(ctx_, j, gSrc, gRoot);
      j.attributeEnd();
      j.attributeArray("classes", [&] {
        for (const ClassFact& c : classes_) {
          j.object([&] {
            j.attribute("name", c.name);
            j.attribute("loc", c.loc);
            j.attribute("tag", c.tag);
            j.attribute("polymorphic", c.polymorphic);
            j.attribute("abstract", c.abstract);
            j.attribute("template", c.isTemplate);
            j.attribute("anonymous", c.anonymous);
            WriteSpan(j, "braces", c.braces);
            j.attributeArray("bases", [&] {
              for (const std::string& b : c.bases) j.value(b);
            });
            j.attributeArray("fields", [&] {
              for (const FieldFact& f : c.fields) {
                j.object([&] {
                  j.attribute("name", f.name);
                  j.attribute("type", f.type);
                  j.attribute("loc", f.loc);
                  j.attribute("access", f.access);
                  j.attribute("const", f.isConst);
                  j.attribute("ref", f.isRef);
                  j.attribute("mutable", f.isMutable);
                  j.attribute("init", f.inClassInit);
                  j.attribute("init_const", f.inClassConst);
                  j.attribute("init_value", f.initValue);
                });
              }
            });
            j.attributeArray("methods", [&] {
              for (const MethodFact& m : c.methods) WriteMethod(j, m);
            });
          });
        }
      });
      j.attributeArray("defs", [&] {
        // Named copies, not structured bindings: clang 14 cannot capture those.
        for (const auto& def : defs_) {
          const std::string& cls = def.first;
          const MethodFact& m = def.second;
          j.object([&] {
            j.attribute("class", cls);
            j.attributeBegin("method");
            WriteMethod(j, m);
            j.attributeEnd();
          });
        }
      });
      j.attributeArray("constructs", [&] {
        for (const std::string& c : constructs_) j.value(c);
      });
      j.attributeArray("raw", [&] {
        for (const std::string& c : rawRecords_) j.value(c);
      });
      j.attributeArray("dependent", [&] {
        for (const std::string& n : dependentNames_) j.value(n);
      });
      j.attributeObject("uses", [&] {
        for (const auto& entry : uses_) {
          const std::string& key = entry.first;
          const FieldUse& use = entry.second;
          j.attributeObject(key, [&] {
            j.attribute("r", use.read);
            j.attribute("s", use.set);
            j.attribute("z", use.reset);
            j.attribute("i", use.init);
            j.attribute("c", use.ctorSet);
            j.attribute("e", use.escape);
            // Here the constants themselves are the keys and their counts the values: a field set
            // to zero three times and to 7 once gives "{}": 3 and "7": 1.
            j.attributeObject("zv", [&] {
              for (const auto& [value, count] : use.resetValues) j.attribute(value, count);
            });
            j.attributeObject("iv", [&] {
              for (const auto& [value, count] : use.initValues) j.attribute(value, count);
            });
            j.attributeArray("rs", [&] {
              for (const std::string& s : use.readSites) j.value(s);
            });
            j.attributeArray("ws", [&] {
              for (const std::string& s : use.writeSites) j.value(s);
            });
          });
        }
      });
    });
  }

 private:
  static void WriteSpan(llvm::json::OStream& j, llvm::StringRef name, const Span& span) {
    if (span.begin < 0) return;
    j.attributeArray(name, [&] {
      j.value(span.file);
      j.value(static_cast<int64_t>(span.begin));
      j.value(static_cast<int64_t>(span.end));
    });
  }

  static void WriteMethod(llvm::json::OStream& j, const MethodFact& m) {
    j.object([&] {
      j.attribute("name", m.name);
      j.attribute("sig", m.sig);
      j.attribute("loc", m.loc);
      j.attribute("virtual", m.isVirtual);
      j.attribute("pure", m.pure);
      j.attribute("static", m.isStatic);
      j.attribute("special", m.special);
      j.attribute("deleted", m.deleted);
      j.attribute("body", m.hasBody);
      j.attribute("kind", m.bodyKind);
      j.attribute("text", m.bodyText);
      WriteSpan(j, "decl_span", m.decl);
      WriteSpan(j, "body_span", m.body);
      j.attributeArray("overrides", [&] {
        for (const std::string& o : m.overrides) j.value(o);
      });
    });
  }

  MethodFact Method(const CXXMethodDecl* m) {
    MethodFact mf;
    mf.name = m->getNameAsString();
    mf.sig = llvm::json::fixUTF8(m->getType().getAsString());
    mf.loc = Where(sm_, m->getLocation());
    mf.isVirtual = m->isVirtual();
    mf.pure = m->isPure();
    mf.isStatic = m->isStatic();
    // One flag covers both "= delete" and "= default", so a true value does not by itself mean
    // that the method cannot be called.
    mf.deleted = m->isDeleted() || m->isDefaulted();
    mf.special = isa<CXXConstructorDecl>(m) || isa<CXXDestructorDecl>(m) || isa<CXXConversionDecl>(m) ||
                 m->isOverloadedOperator();
    // Lists the methods overridden directly, so a longer chain has to be followed from class to
    // class. The names use the same form as ClassFact::name.
    for (const CXXMethodDecl* o : m->overridden_methods())
      mf.overrides.push_back(ClassName(o->getParent(), sm_) + "::" + o->getNameAsString());
    mf.decl = SpanOf(sm_, m->getSourceRange());
    // getBody also finds a body at another declaration of the same method. The first test keeps
    // the body with the declaration that has it, so the in-class declaration of an out-of-line
    // method is reported without one.
    if (m->doesThisDeclarationHaveABody() && m->getBody()) {
      mf.body = SpanOf(sm_, m->getBody()->getSourceRange());
      mf.hasBody = true;
      mf.bodyKind = BodyKind(m->getBody(), ctx_);
      mf.bodyText = SourceText(m->getBody(), sm_, ctx_.getLangOpts());
    }
    return mf;
  }

  // Decides which fields are tracked at all: unnamed ones, the captures of a lambda and fields
  // declared outside the source folder are not. Callers test this before Use, which would
  // otherwise create an entry.
  bool Counted(const FieldDecl* f) {
    const RecordDecl* rd = f->getParent();
    if (!rd || f->getName().empty()) return false;
    if (const auto* crd = dyn_cast<CXXRecordDecl>(rd); crd && crd->isLambda()) return false;
    return InSrc(sm_, f->getLocation());
  }

  // A field's key: its declaration's place (an instantiated field has its
  // pattern's place) and names.
  std::string Key(const FieldDecl* f) {
    const auto* rd = dyn_cast<CXXRecordDecl>(f->getParent());
    std::string cls = rd ? ClassName(rd, sm_) : f->getParent()->getNameAsString();
    // Example: "Foo::n_@src/a.h:12:7".
    return cls + "::" + f->getName().str() + "@" + Where(sm_, f->getLocation());
  }

  // Creates a zeroed entry on first use. The reference stays valid while other fields are added,
  // because a std::map does not move its elements; callers hold on to it across further calls.
  FieldUse& Use(const FieldDecl* f) { return uses_[Key(f)]; }

  // Keeps up to four places per list as samples, while the counters go on counting. The column is
  // cut off before the comparison, so two uses on one line of the same function leave one entry,
  // such as "src/a.cpp:40 Foo::Run".
  void Site(std::vector<std::string>& sites, SourceLocation loc) {
    if (sites.size() >= 4) return;
    std::string site = Where(sm_, loc);
    site = site.substr(0, site.rfind(':'));
    if (function_)
      if (const auto* fn = dyn_cast<FunctionDecl>(function_)) site += " " + fn->getQualifiedNameAsString();
    for (const std::string& s : sites)
      if (s == site) return;
    sites.push_back(site);
  }

  // Slots that the list did not fill are marked by these placeholder expressions and are no
  // writes. For P{1, n} the first field counts as reset with the value "1" and the second as set.
  void Aggregate(const FieldDecl* f, const Expr* init, SourceLocation loc) {
    if (!init || isa<ImplicitValueInitExpr>(init) || isa<NoInitExpr>(init) || isa<CXXDefaultInitExpr>(init)) return;
    FieldUse& use = Use(f);
    if (IsConstant(init, ctx_)) {
      ++use.reset;
      ++use.resetValues[ConstValue(init, ctx_)];
    } else {
      ++use.set;
    }
    Site(use.writeSites, loc);
  }

  // Both is a sure read and write, as in n_++. Escape means that a way to the field is handed out,
  // so either may follow. Ignore is for code that does not touch the object. Reset is valid only
  // together with resetValue_.
  enum class How { Read, Write, Reset, Escape, Both, Ignore };

  // The use the expression at stack_[at] is put to by what holds it.
  How UseOf(size_t at) {
    // The walk goes outward from the access until a holder settles the use. child is the
    // expression that stands for the field so far: when a holder merely passes the field on, child
    // becomes that holder and the walk continues. It is an expression throughout, which the casts
    // below need.
    const Stmt* child = stack_[at];
    decayed_ = false;  // an array member turned into a pointer to its first element
    // The test comes before the decrement, so inside the loop i is the index of p and i - 1 that
    // of its holder; with at = 3 the loop sees 2, 1 and 0.
    for (size_t i = at; i-- > 0;) {
      const Stmt* p = stack_[i];
      if (isa<ParenExpr, MaterializeTemporaryExpr, CXXBindTemporaryExpr, ExprWithCleanups>(p)) {
        child = p;
        continue;
      }
      if (const auto* c = dyn_cast<ImplicitCastExpr>(p)) {
        const CastKind k = c->getCastKind();
        // These casts still denote the same object, so a write may follow further out. Other
        // implicit casts, above all loading the value, settle the use as a read.
        if (k == CK_NoOp || k == CK_DerivedToBase || k == CK_UncheckedDerivedToBase || k == CK_BaseToDerived) {
          child = p;
          continue;
        }
        if (k == CK_ArrayToPointerDecay) {
          decayed_ = true;
          child = p;
          continue;
        }
        return How::Read;
      }
      if (const auto* c = dyn_cast<AbstractConditionalOperator>(p)) {
        // (a ? x : y) = v writes x or y; the condition is only read.
        if (c->getCond() == child || Strip(c->getCond()) == Strip(cast<Expr>(child))) return How::Read;
        child = p;
        continue;
      }
      if (const auto* b = dyn_cast<BinaryOperator>(p)) {
        // The sides are told apart by node and not by name: in "n_ = n_ + 1" the left n_ is the
        // stripped left operand and counts as written, the right one is another node and counts as
        // read.
        if (b->isAssignmentOp() && Strip(b->getLHS()) == Strip(cast<Expr>(child))) {
          if (b->getOpcode() == BO_Assign) return ResetOr(b->getRHS());
          return How::Both;
        }
        return How::Read;
      }
      if (const auto* u = dyn_cast<UnaryOperator>(p)) {
        if (u->isIncrementDecrementOp()) return How::Both;
        if (u->getOpcode() == UO_AddrOf) return How::Escape;
        return How::Read;
      }
      if (const auto* m = dyn_cast<MemberExpr>(p)) {
        // child is the base of a further access: a.b.c, a.b.method().
        if (isa<FieldDecl>(m->getMemberDecl())) {
          // The outer field shares the fate of the inner one: "o_.x = 0" resets both o_ and x.
          // With a raw pointer, "p_->x = 0" loads p_ first, so the walk has already ended at that
          // cast with a read.
          child = p;
          continue;
        }
        if (const auto* method = dyn_cast<CXXMethodDecl>(m->getMemberDecl())) {
          // Calling a static method through an object uses only its type, not the object.
          if (method->isStatic()) return How::Ignore;
          if (method->isConst()) return How::Read;
          const std::string name = method->getNameAsString();
          if (kResets.count(name)) {
            // clear(), reset(): back to empty; reset(p) sets.
            const auto* call = i > 0 ? dyn_cast<CXXMemberCallExpr>(stack_[i - 1]) : nullptr;
            if (!call || call->getNumArgs() != 0) return How::Write;
            resetValue_ = "{}";
            return How::Reset;
          }
          // A change whose result is looked at (a set's insert(...).second)
          // reads the member too.
          if (kMutators.count(name)) return ResultUsed(i) ? How::Both : How::Write;
          if (kReaders.count(name)) return How::Read;
          // Methods such as begin, data and find may hand out a way to change the member, so what
          // happens afterwards cannot be told from this call.
          return How::Escape;
        }
        return How::Read;
      }
      if (const auto* s = dyn_cast<ArraySubscriptExpr>(p)) {
        if (Strip(s->getBase()) == Strip(cast<Expr>(child)) || s->getBase() == child) {
          child = p;
          continue;
        }
        return How::Read;
      }
      if (const auto* op = dyn_cast<CXXOperatorCallExpr>(p)) {
        if (op->getNumArgs() > 0 && (op->getArg(0) == child || Strip(op->getArg(0)) == Strip(cast<Expr>(child)))) {
          const OverloadedOperatorKind k = op->getOperator();
          if (k == OO_Equal) return ResetOr(op->getArg(1));
          // What these operators hand out counts as part of the field, so "v_[k] = 0" on a vector
          // goes on to the assignment and resets v_.
          if (k == OO_Subscript || k == OO_Arrow || k == OO_Star) {
            child = p;
            continue;
          }
          if (const auto* method = dyn_cast_or_null<CXXMethodDecl>(op->getDirectCallee())) {
            if (method->isConst()) return How::Read;
            const std::string name = method->getNameAsString();
            if (kMutators.count(name)) return How::Both;
            return How::Escape;
          }
          // For an operator that is a free function the left operand is its first parameter, whose
          // type decides: a stream field in "out_ << x" bound to a non-const reference escapes.
          if (const FunctionDecl* fn = op->getDirectCallee(); fn && fn->getNumParams() > 0)
            return ParamUse(fn->getParamDecl(0)->getType());
          return How::Read;
        }
        return ArgUse(op, child);
      }
      if (const auto* call = dyn_cast<CallExpr>(p)) return ArgUse(call, child);
      if (const auto* ctor = dyn_cast<CXXConstructExpr>(p)) {
        const CXXConstructorDecl* c = ctor->getConstructor();
        // Both limits are needed: a variadic constructor can have more arguments than parameters,
        // and default arguments can be absent from neither count.
        for (unsigned a = 0; a < ctor->getNumArgs() && c && a < c->getNumParams(); ++a)
          if (ctor->getArg(a) == child) return ParamUse(c->getParamDecl(a)->getType());
        return How::Read;
      }
      if (const auto* d = dyn_cast<DeclStmt>(p)) {
        // Variables are declarations and put nothing on the stack, so the one whose initialiser is
        // child has to be searched for. "char* p = buf_;" escapes by way of decayed_, "const char*
        // p = buf_;" is a read.
        for (const Decl* decl : d->decls())
          if (const auto* v = dyn_cast<VarDecl>(decl); v && v->getInit() == child) {
            if (v->getType()->isReferenceType() && !v->getType().getNonReferenceType().isConstQualified())
              return How::Escape;
            if (v->getType()->isPointerType() && decayed_ && !v->getType()->getPointeeType().isConstQualified())
              return How::Escape;
            return How::Read;
          }
        return How::Read;
      }
      if (const auto* r = dyn_cast<CXXForRangeStmt>(p)) {
        // "for (auto& x : list_)" can change the elements and escapes; a loop by value or by const
        // reference reads.
        const VarDecl* v = r->getLoopVariable();
        if (v && v->getType()->isReferenceType() && !v->getType().getNonReferenceType().isConstQualified() &&
            !v->getType()->isRValueReferenceType())
          return How::Escape;
        return How::Read;
      }
      if (const auto* r = dyn_cast<ReturnStmt>(p)) {
        (void)r;
        // The declared return type decides: returning the field from a function that gives a
        // non-const reference hands it to the caller, while returning it by value or const
        // reference is a read.
        if (const auto* fn = dyn_cast_or_null<FunctionDecl>(function_)) {
          const QualType t = fn->getReturnType();
          if ((t->isReferenceType() && !t.getNonReferenceType().isConstQualified()) ||
              (decayed_ && t->isPointerType() && !t->getPointeeType().isConstQualified()))
            return How::Escape;
        }
        return How::Read;
      }
      if (const auto* list = dyn_cast<InitListExpr>(p)) {
        // A member of a brace list: bound to a reference member of the
        // aggregate (an lvalue reaches the list as it is), or copied.
        const auto* rd = list->getType()->getAsCXXRecordDecl();
        if (rd && rd->hasDefinition() && !rd->isUnion()) {
          // The slots are counted as in VisitInitListExpr, bases first and unnamed bit-fields left
          // out.
          unsigned index = rd->getNumBases();
          for (const FieldDecl* f : rd->fields()) {
            if (f->isUnnamedBitfield()) continue;
            if (index >= list->getNumInits()) break;
            if (list->getInit(index++) == child) {
              const QualType t = f->getType();
              if (t->isReferenceType() && !t.getNonReferenceType().isConstQualified()) return How::Escape;
              if (decayed_ && t->isPointerType() && !t->getPointeeType().isConstQualified()) return How::Escape;
              return How::Read;
            }
          }
        }
        return How::Read;
      }
      // The operand of sizeof and its kind is not evaluated, so naming a field there is no use of
      // it.
      if (isa<UnaryExprOrTypeTraitExpr>(p)) return How::Ignore;
      if (const auto* lambda = dyn_cast<LambdaExpr>(p)) {
        // The stack shows the lambda but not which capture holds the field, so one variable
        // captured by reference is enough to treat the field as escaped.
        for (const LambdaCapture& capture : lambda->captures())
          if (capture.capturesVariable() && capture.getCaptureKind() == LCK_ByRef) return How::Escape;
        return How::Read;
      }
      return How::Read;
    }
    return How::Read;
  }

  // Whether the value of the call around the member access at stack_[i] is
  // used: anything but a statement of its own or a cast to void.
  bool ResultUsed(size_t i) const {
    if (i == 0) return false;
    // stack_[i] is the member access and the entry before it the call. For "s_.insert(x).second"
    // the holder is a further member access, an expression, so the result is used; for
    // "v_.push_back(x);" it is the enclosing block, so it is not.
    size_t k = i - 1;  // the call
    while (k > 0 && isa<ExprWithCleanups, MaterializeTemporaryExpr, CXXBindTemporaryExpr, ParenExpr>(stack_[k - 1])) --k;
    if (k == 0) return false;
    const Stmt* holder = stack_[k - 1];
    const Stmt* call = stack_[k];
    if (const auto* c = dyn_cast<CStyleCastExpr>(holder)) return !c->getType()->isVoidType();
    if (const auto* c = dyn_cast<CXXStaticCastExpr>(holder)) return !c->getType()->isVoidType();
    if (isa<Expr>(holder)) return true;
    // A statement: only its condition, its returned or declared value counts.
    if (const auto* s = dyn_cast<IfStmt>(holder)) return s->getCond() == call;
    if (const auto* s = dyn_cast<WhileStmt>(holder)) return s->getCond() == call;
    if (const auto* s = dyn_cast<DoStmt>(holder)) return s->getCond() == call;
    if (const auto* s = dyn_cast<ForStmt>(holder)) return s->getCond() == call;
    if (const auto* s = dyn_cast<SwitchStmt>(holder)) return s->getCond() == call;
    return isa<ReturnStmt, DeclStmt>(holder);
  }

  // Sets resetValue_ whenever it answers Reset, as Classify files the count under that value.
  How ResetOr(const Expr* value) {
    if (!IsConstant(value, ctx_)) return How::Write;
    resetValue_ = ConstValue(value, ctx_);
    return How::Reset;
  }

  // A non-const reference, including an rvalue reference, lets the callee change the field. A
  // pointer parameter matters only for a decayed array: passing buf_ to a char* escapes, while
  // passing a pointer field copies its value and is a read.
  How ParamUse(QualType t) {
    if (t->isReferenceType() && !t.getNonReferenceType().isConstQualified()) return How::Escape;
    if (decayed_ && t->isPointerType() && !t->getPointeeType().isConstQualified()) return How::Escape;
    return How::Read;
  }

  How ArgUse(const CallExpr* call, const Stmt* child) {
    const FunctionDecl* fn = call->getDirectCallee();
    unsigned offset = 0;
    if (const auto* op = dyn_cast<CXXOperatorCallExpr>(call); op && isa_and_nonnull<CXXMethodDecl>(fn)) offset = 1;
    (void)offset;
    for (unsigned a = 0; a < call->getNumArgs(); ++a) {
      if (call->getArg(a) != child && Strip(call->getArg(a)) != Strip(cast<Expr>(child))) continue;
      // Without a known callee, as in a call through a function pointer, the parameter's type
      // cannot be looked up, so the field is taken to escape.
      if (!fn) return How::Escape;
      unsigned param = a;
      // For a member operator, argument 0 is the object and the parameters start with argument 1,
      // so in "a << f" the field f at argument 1 belongs to parameter 0.
      if (isa<CXXOperatorCallExpr>(call) && isa<CXXMethodDecl>(fn)) {
        if (a == 0) return How::Read;
        param = a - 1;
      }
      if (param < fn->getNumParams()) return ParamUse(fn->getParamDecl(param)->getType());
      return How::Read;  // a variadic argument is passed by value
    }
    // child is the callee (a field holding a function).
    return How::Read;
  }

  void Classify(const FieldDecl* f, size_t at, SourceLocation loc) {
    FieldUse& use = Use(f);
    switch (UseOf(at)) {
      case How::Read:
        ++use.read;
        Site(use.readSites, loc);
        break;
      case How::Write:
        ++use.set;
        Site(use.writeSites, loc);
        break;
      case How::Reset:
        ++use.reset;
        // resetValue_ is overwritten by the next constant found, so it has to be used right after
        // the UseOf call that set it.
        ++use.resetValues[resetValue_];
        Site(use.writeSites, loc);
        break;
      case How::Both:
        ++use.read;
        ++use.set;
        Site(use.readSites, loc);
        Site(use.writeSites, loc);
        break;
      case How::Escape:
        // An escape may turn out to be a read or a write, so its place is noted in both lists.
        ++use.escape;
        Site(use.readSites, loc);
        Site(use.writeSites, loc);
        break;
      case How::Ignore:
        break;
    }
  }

  ASTContext& ctx_;
  const SourceManager& sm_;
  // The enclosing statements, outermost first; empty between functions and at the start of a
  // constructor's initialiser.
  std::vector<Stmt*> stack_;
  std::string resetValue_;  // the constant of the last Reset UseOf found
  // Valid only while one UseOf call runs: that call clears it at the start, and ParamUse reads it.
  bool decayed_ = false;
  // The innermost function being walked, or null outside any. Site names it and UseOf takes its
  // return type.
  const Decl* function_ = nullptr;
  std::vector<ClassFact> classes_;
  std::vector<std::pair<std::string, MethodFact>> defs_;
  std::set<std::string> constructs_;
  std::set<std::string> rawRecords_;
  std::set<std::string> dependentNames_;
  std::set<const InitListExpr*> seenLists_;
  std::map<std::string, FieldUse> uses_;
};

// Runs once the whole unit is parsed. Facts refers to the syntax tree, so it is made, filled and
// written out within this one call.
class Consumer : public ASTConsumer {
 public:
  explicit Consumer(std::string unit) : unit_(std::move(unit)) {}
  void HandleTranslationUnit(ASTContext& ctx) override {
    // A tree with errors may lack parts, and missing uses would look like unused fields. Nothing
    // is written in that case, and an output file from an earlier run stays as it was.
    if (ctx.getDiagnostics().hasErrorOccurred()) {
      llvm::errs() << "seamfacts: " << unit_ << " has errors: no facts\n";
      return;
    }
    Facts facts(ctx);
    facts.TraverseDecl(ctx.getTranslationUnitDecl());
    // Written beside, then renamed: a run cut short leaves no half file.
    const std::string partial = gOutPath + ".part";
    {
      // The inner block closes the stream before the rename, so the buffered text is on its way to
      // the file before it takes its final name.
      std::error_code ec;
      llvm::raw_fd_ostream out(partial, ec);
      if (ec) {
        llvm::errs() << "seamfacts: cannot write " << partial << ": " << ec.message() << "\n";
        return;
      }
      facts.Write(out, unit_);
    }
    if (std::rename(partial.c_str(), gOutPath.c_str()) != 0)
      llvm::errs() << "seamfacts: cannot rename " << partial << "\n";
  }

 private:
  std::string unit_;
};

class Action : public ASTFrontendAction {
 public:
  std::unique_ptr<ASTConsumer> CreateASTConsumer(CompilerInstance&, llvm::StringRef file) override {
    return std::make_unique<Consumer>(file.str());
  }
};

}  // namespace

// seamfacts BUILD_DIR ROOT [UNIT OUT]...: the facts of each unit into its OUT file.
int main(int argc, const char** argv) {
  // Arguments after the first two come in pairs: argc is 5 for one unit and 7 for two, while 6
  // leaves a unit without its output file. Wrong usage or an unreadable database gives exit code
  // 2.
  if (argc < 5 || (argc - 3) % 2 != 0) {
    llvm::errs() << "usage: seamfacts BUILD_DIR ROOT UNIT OUT [UNIT OUT]...\n";
    return 2;
  }
  std::string error;
  std::unique_ptr<tooling::CompilationDatabase> db =
      tooling::CompilationDatabase::loadFromDirectory(argv[1], error);
  if (!db) {
    llvm::errs() << "seamfacts: " << error << "\n";
    return 2;
  }
  gRoot = argv[2];
  if (gRoot.empty() || gRoot.back() != '/') gRoot += '/';
  gSrc = gRoot + "src/";
  int failed = 0;
  // One tool run per unit, because the output path is a global that holds a single name. A unit
  // that fails is counted and the others still run; the exit code is then 1.
  for (int i = 3; i + 1 < argc; i += 2) {
    tooling::ClangTool tool(*db, {argv[i]});
    // The build is gcc's: its code-page option and its own warnings mean
    // nothing to clang's front end, which only reads the code here.
    tool.appendArgumentsAdjuster([](const tooling::CommandLineArguments& args, llvm::StringRef) {
      tooling::CommandLineArguments out;
      for (const std::string& a : args) {
        // The tests with rfind match beginnings, so "-Werror=unused" is dropped along with
        // "-Werror"; those with == match the whole option.
        if (a.rfind("-fexec-charset", 0) == 0 || a.rfind("-Werror", 0) == 0 || a == "-fcoroutines" ||
            a.rfind("-fsanitize", 0) == 0 || a.rfind("-fno-sanitize", 0) == 0 || a == "-fprofile-arcs" ||
            a == "-ftest-coverage")
          continue;
        out.push_back(a);
      }
      return out;
    });
    // These go at the end so that they follow the unit's own flags. The resource directory tells
    // clang where its built-in headers such as stddef.h are; the macro has to be a string literal,
    // as it is joined to the option at compile time.
    tool.appendArgumentsAdjuster(tooling::getInsertArgumentAdjuster(
        {"-w", "-Wno-unknown-warning-option", "-resource-dir=" SEAMFACTS_RESOURCE_DIR},
        tooling::ArgumentInsertPosition::END));
    tool.setPrintErrorMessage(true);
    // Has to be set before the run, since Consumer reads it while the tool is running.
    gOutPath = argv[i + 1];
    if (tool.run(tooling::newFrontendActionFactory<Action>().get()) != 0) {
      llvm::errs() << "seamfacts: " << argv[i] << " did not parse\n";
      ++failed;
    }
  }
  return failed ? 1 : 0;
}
