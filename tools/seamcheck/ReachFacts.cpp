// The reach facts of one unit. Every function, class and variable of the
// source root is a node, keyed by its USR (its file in front when it has
// internal linkage), and the unit's code gives the edges:
//   - a function, or a variable's initialiser, names a function (a call, an
//     operator, a conversion, its address), a variable, or makes an object of
//     a class (a constructor, a brace list of an aggregate);
//   - a constructor makes its class; a class's in-class initialisers belong
//     to the class (every constructor runs them);
//   - what a template of the libraries instantiated for the project's types
//     calls back into the project (a comparison, a constructor, a hash) is
//     credited to the project's code that instantiated it: the libraries'
//     instantiations are followed inside the unit and folded away.
// A template of the project is one node whatever its instantiations: each
// instantiation's body adds its edges to the pattern's node. A lambda's body
// belongs to the function it is written in.
// Virtual calls are left to the check: a method names the methods it
// overrides and its class, a class its bases; a call through a qualified name
// (Base::Method()) is marked as direct.
#include "ReachFacts.h"

#include <clang/AST/Attr.h>
#include <clang/AST/DeclCXX.h>
#include <clang/AST/DeclTemplate.h>
#include <clang/AST/Expr.h>
#include <clang/AST/ExprCXX.h>
#include <clang/AST/RecursiveASTVisitor.h>
#include <clang/Basic/SourceManager.h>
#include <clang/Index/USRGeneration.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

using namespace clang;

namespace reach {
namespace {

// A function's facts, as the check reads them (flags).
enum Flag {
  kDefined = 1,           // its body is written here (not defaulted, not made by the compiler)
  kVirtual = 2,           // a virtual method
  kConstructor = 4,
  kDestructor = 8,
  kOverridesOutside = 16, // overrides a method of a class outside the source root (the libraries call it)
};

struct FunctionInfo {
  std::string name, sig, loc;
  int flags = 0;
  int cls = -1;
  std::set<int> overrides;
};

struct ClassInfo {
  std::string name, loc;
  std::set<int> bases;
  bool outsideBase = false;
};

struct VarInfo {
  std::string name, loc;
  bool root = false;
};

class Graph : public RecursiveASTVisitor<Graph> {
  using Base = RecursiveASTVisitor<Graph>;

 public:
  Graph(ASTContext& ctx, const std::string& src, const std::string& root)
      : ctx_(ctx), sm_(ctx.getSourceManager()), src_(src), root_(root) {
    current_ = Named("<root>");
  }

  bool shouldVisitTemplateInstantiations() const { return true; }
  bool shouldVisitImplicitCode() const { return true; }

  bool TraverseDecl(Decl* d) {
    if (!d) return true;
    if (isa<TranslationUnitDecl, NamespaceDecl, LinkageSpecDecl, ExportDecl>(d)) return Base::TraverseDecl(d);
    const bool src = InSrc(d->getLocation());
    if (auto* fd = dyn_cast<FunctionDecl>(d)) return TraverseFunction(fd, src);
    if (isa<FunctionTemplateDecl, ClassTemplateDecl>(d)) return Base::TraverseDecl(d);
    if (auto* rd = dyn_cast<CXXRecordDecl>(d)) {
      if (rd->isLambda()) return Base::TraverseDecl(d);
      if (!src) {
        // Outside the project only instantiations can call back into it.
        if (rd->getDescribedClassTemplate() || isa<ClassTemplatePartialSpecializationDecl>(rd)) return true;
        return Within(Named("<root>"), [&] { return Base::TraverseDecl(d); });
      }
      if (rd->isThisDeclarationADefinition()) NoteClass(rd);
      return Within(Named("<root>"), [&] { return Base::TraverseDecl(d); });
    }
    if (auto* vd = dyn_cast<VarDecl>(d)) {
      if (vd->isLocalVarDeclOrParm() || isa<ParmVarDecl>(vd)) return Base::TraverseDecl(d);
      if (!src) return true;
      const int id = VarNode(vd);
      if (id < 0) return Base::TraverseDecl(d);
      NoteVar(vd, id);
      return Within(id, [&] { return Base::TraverseDecl(d); });
    }
    if (auto* field = dyn_cast<FieldDecl>(d)) {
      if (!src) return true;
      const auto* rd = dyn_cast<CXXRecordDecl>(field->getParent());
      const int cls = rd ? ClassNode(rd) : -1;
      if (cls < 0) return Base::TraverseDecl(d);
      return Within(cls, [&] { return Base::TraverseDecl(d); });
    }
    if (!src && !d->getParentFunctionOrMethod()) return true;
    return Base::TraverseDecl(d);
  }

  bool VisitDeclRefExpr(DeclRefExpr* e) {
    if (auto* fd = dyn_cast<FunctionDecl>(e->getDecl())) {
      Ref(fd, false);
    } else if (auto* vd = dyn_cast<VarDecl>(e->getDecl())) {
      if (vd->hasGlobalStorage() && !vd->isStaticLocal()) Edge(VarNode(vd));
    }
    return true;
  }

  bool VisitMemberExpr(MemberExpr* e) {
    if (auto* fd = dyn_cast<FunctionDecl>(e->getMemberDecl())) {
      // Base::Method() calls that method, not its overriders.
      Ref(fd, e->hasQualifier());
    } else if (auto* vd = dyn_cast<VarDecl>(e->getMemberDecl())) {
      Edge(VarNode(vd));
    }
    return true;
  }

  bool VisitCXXConstructExpr(CXXConstructExpr* e) {
    if (CXXConstructorDecl* ctor = e->getConstructor()) {
      Ref(ctor, true);
      Edge(ClassNode(ctor->getParent()));
    }
    return true;
  }

  bool VisitCXXInheritedCtorInitExpr(CXXInheritedCtorInitExpr* e) {
    if (CXXConstructorDecl* ctor = e->getConstructor()) {
      Ref(ctor, true);
      Edge(ClassNode(ctor->getParent()));
    }
    return true;
  }

  // A shared object the library makes for the project (std::make_shared,
  // std::allocate_shared) is made so deep in the library's control block
  // that the expression making it is not followed: the call makes the
  // class and reaches its constructors (all but the copying ones).
  bool VisitCallExpr(CallExpr* e) {
    const FunctionDecl* callee = e->getDirectCallee();
    if (!callee || !callee->isInStdNamespace() || !callee->getIdentifier()) return true;
    const llvm::StringRef name = callee->getName();
    if (name != "make_shared" && name != "allocate_shared") return true;
    const TemplateArgumentList* args = callee->getTemplateSpecializationArgs();
    if (!args || args->size() == 0 || args->get(0).getKind() != TemplateArgument::Type) return true;
    const CXXRecordDecl* made = args->get(0).getAsType()->getAsCXXRecordDecl();
    if (!made || !made->hasDefinition()) return true;
    Edge(ClassNode(made));
    for (CXXConstructorDecl* ctor : made->ctors())
      if (!ctor->isCopyOrMoveConstructor()) Ref(ctor, true);
    return true;
  }

  bool VisitCXXNewExpr(CXXNewExpr* e) {
    if (FunctionDecl* f = e->getOperatorNew()) Ref(f, true);
    if (FunctionDecl* f = e->getOperatorDelete()) Ref(f, true);
    return true;
  }

  bool VisitCXXDeleteExpr(CXXDeleteExpr* e) {
    if (FunctionDecl* f = e->getOperatorDelete()) Ref(f, true);
    return true;
  }

  bool VisitInitListExpr(InitListExpr* e) {
    // An aggregate is made without a constructor.
    if (const auto* rd = e->getType()->getAsCXXRecordDecl()) Edge(ClassNode(rd));
    return true;
  }

  void Write(llvm::json::OStream& j) {
    // The libraries' instantiations are folded into the project's nodes that
    // reach them.
    std::vector<std::set<int>> folded(edges_.size());
    std::vector<int> index(edges_.size(), -1), low(edges_.size(), 0);
    std::vector<bool> onStack(edges_.size(), false);
    std::vector<int> stack;
    int counter = 0;
    std::function<void(int)> strong = [&](int v) {
      index[v] = low[v] = counter++;
      stack.push_back(v);
      onStack[v] = true;
      for (int w : edges_[v]) {
        if (!outside_[w]) {
          folded[v].insert(w);
          continue;
        }
        if (index[w] < 0) {
          strong(w);
          low[v] = std::min(low[v], low[w]);
        } else if (onStack[w]) {
          low[v] = std::min(low[v], index[w]);
        }
        // A finished component's set is whole; one still open is joined at its root.
        if (!onStack[w]) folded[v].insert(folded[w].begin(), folded[w].end());
      }
      if (low[v] == index[v]) {
        // The component's members share what any of them reaches.
        std::vector<int> members;
        int w = -1;
        do {
          w = stack.back();
          stack.pop_back();
          onStack[w] = false;
          members.push_back(w);
        } while (w != v);
        if (members.size() > 1) {
          std::set<int> all;
          for (int m : members) all.insert(folded[m].begin(), folded[m].end());
          for (int m : members) folded[m] = all;
        }
      }
    };
    for (size_t v = 0; v < edges_.size(); ++v)
      if (outside_[v] && index[v] < 0) strong(static_cast<int>(v));

    std::vector<int> out(edges_.size(), -1);
    std::vector<int> order;
    for (size_t v = 0; v < edges_.size(); ++v)
      if (!outside_[v]) {
        out[v] = static_cast<int>(order.size());
        order.push_back(static_cast<int>(v));
      }
    j.object([&] {
      j.attributeArray("keys", [&] {
        for (int v : order) j.value(keys_[v]);
      });
      j.attributeArray("functions", [&] {
        for (const auto& entry : functions_) {
          const FunctionInfo& f = entry.second;
          j.array([&] {
            j.value(out[entry.first]);
            j.value(f.name);
            j.value(f.sig);
            j.value(f.loc);
            j.value(f.flags);
            j.value(f.cls >= 0 ? out[f.cls] : -1);
            j.array([&] {
              for (int o : f.overrides) j.value(out[o]);
            });
          });
        }
      });
      j.attributeArray("classes", [&] {
        for (const auto& entry : classes_) {
          const ClassInfo& c = entry.second;
          j.array([&] {
            j.value(out[entry.first]);
            j.value(c.name);
            j.value(c.loc);
            j.array([&] {
              for (int b : c.bases) j.value(out[b]);
            });
            j.value(c.outsideBase);
          });
        }
      });
      j.attributeArray("vars", [&] {
        for (const auto& entry : vars_) {
          j.array([&] {
            j.value(out[entry.first]);
            j.value(entry.second.name);
            j.value(entry.second.loc);
            j.value(entry.second.root);
          });
        }
      });
      j.attributeArray("edges", [&] {
        for (int v : order) {
          std::set<int> targets;
          for (int w : edges_[v]) {
            if (!outside_[w]) {
              targets.insert(out[w]);
            } else {
              for (int x : folded[w]) targets.insert(out[x]);
            }
          }
          targets.erase(out[v]);
          if (targets.empty()) continue;
          j.array([&] {
            j.value(out[v]);
            for (int t : targets) j.value(t);
          });
        }
      });
    });
  }

 private:
  template <typename F>
  bool Within(int id, F&& f) {
    const int saved = current_;
    current_ = id;
    const bool result = f();
    current_ = saved;
    return result;
  }

  bool TraverseFunction(FunctionDecl* fd, bool src) {
    if (fd->isDeleted()) return true;
    // A lambda's body is part of the function it is written in.
    if (const auto* md = dyn_cast<CXXMethodDecl>(fd); md && md->getParent()->isLambda())
      return Base::TraverseDecl(fd);
    if (!src && !fd->doesThisDeclarationHaveABody()) return true;
    const int id = FunctionNode(fd);
    if (id < 0) return true;
    if (src) {
      NoteFunction(fd, id);
      if (fd->isMain() || fd->hasAttr<ConstructorAttr>() || fd->hasAttr<UsedAttr>() ||
          (fd->isExternC() && fd->doesThisDeclarationHaveABody() && fd->isExternallyVisible()))
        edges_[Named("<root>")].insert(id);
    }
    if (const auto* ctor = dyn_cast<CXXConstructorDecl>(fd))
      if (const int cls = ClassNode(ctor->getParent()); cls >= 0) edges_[id].insert(cls);
    return Within(id, [&] { return Base::TraverseDecl(fd); });
  }

  void Edge(int to) {
    if (to >= 0 && to != current_) edges_[current_].insert(to);
  }

  void Ref(FunctionDecl* fd, bool direct) {
    if (const auto* md = dyn_cast<CXXMethodDecl>(fd); md && md->getParent()->isLambda()) return;
    const int id = FunctionNode(fd);
    if (id < 0) return;
    if (!outside_[id]) {
      NoteFunction(fd, id);
      if (direct && (functions_[id].flags & kVirtual)) {
        Edge(Named("!" + keys_[id]));
        return;
      }
    }
    Edge(id);
  }

  // The declaration a template's instantiation was made from, or the
  // declaration itself.
  static const FunctionDecl* Pattern(const FunctionDecl* fd) {
    if (fd->isTemplateInstantiation())
      if (const FunctionDecl* p = fd->getTemplateInstantiationPattern(false)) return p;
    return fd;
  }

  static const CXXRecordDecl* Pattern(const CXXRecordDecl* rd) {
    for (int depth = 0; depth < 16; ++depth) {
      if (const auto* spec = dyn_cast<ClassTemplateSpecializationDecl>(rd)) {
        if (spec->getSpecializationKind() == TSK_ExplicitSpecialization) break;
        auto from = spec->getSpecializedTemplateOrPartial();
        if (auto* t = from.dyn_cast<ClassTemplateDecl*>()) {
          rd = t->getTemplatedDecl();
        } else if (auto* p = from.dyn_cast<ClassTemplatePartialSpecializationDecl*>()) {
          rd = p;
        } else {
          break;
        }
        continue;
      }
      if (const CXXRecordDecl* from = rd->getInstantiatedFromMemberClass()) {
        rd = from;
        continue;
      }
      break;
    }
    return rd;
  }

  int FunctionNode(const FunctionDecl* fd) {
    fd = fd->getCanonicalDecl();
    if (auto it = ids_.find(fd); it != ids_.end()) return it->second;
    int id = -1;
    const FunctionDecl* p = Pattern(fd);
    if (InSrc(p->getLocation())) {
      id = Named(KeyOf(p));
    } else if (fd->isTemplateInstantiation()) {
      id = static_cast<int>(keys_.size());
      keys_.emplace_back();
      outside_.push_back(true);
      edges_.emplace_back();
    }
    ids_[fd] = id;
    return id;
  }

  int ClassNode(const CXXRecordDecl* rd) {
    if (!rd) return -1;
    rd = rd->getCanonicalDecl();
    if (auto it = ids_.find(rd); it != ids_.end()) return it->second;
    int id = -1;
    const CXXRecordDecl* p = Pattern(rd);
    if (!rd->isLambda() && InSrc(p->getLocation())) id = Named("K" + KeyOf(p));
    ids_[rd] = id;
    return id;
  }

  int VarNode(const VarDecl* vd) {
    vd = vd->getCanonicalDecl();
    if (auto it = ids_.find(vd); it != ids_.end()) return it->second;
    int id = -1;
    const VarDecl* p = vd;
    if (const VarDecl* from = vd->getInstantiatedFromStaticDataMember()) p = from;
    if (InSrc(p->getLocation()) && p->hasGlobalStorage() && !p->isStaticLocal()) id = Named("V" + KeyOf(p));
    ids_[vd] = id;
    return id;
  }

  int Named(const std::string& key) {
    auto [it, added] = named_.emplace(key, static_cast<int>(keys_.size()));
    if (added) {
      keys_.push_back(key);
      outside_.push_back(false);
      edges_.emplace_back();
    }
    return it->second;
  }

  // The place of a declaration as "file:line", the file under the root.
  std::string Where(SourceLocation loc) const {
    const SourceLocation at = sm_.getFileLoc(loc);
    std::string file = FileOf(at);
    return file + ":" + std::to_string(sm_.getPresumedLoc(at).getLine());
  }

  std::string FileOf(SourceLocation at) const {
    std::string file;
    if (const FileEntry* entry = sm_.getFileEntryForID(sm_.getFileID(at))) {
      llvm::StringRef real = entry->tryGetRealPathName();
      file = real.empty() ? entry->getName().str() : real.str();
    }
    if (file.rfind(root_, 0) == 0) file = file.substr(root_.size());
    return file;
  }

  std::string KeyOf(const Decl* d) {
    llvm::SmallString<128> usr;
    if (index::generateUSRForDecl(d, usr)) usr = "?" + std::to_string(reinterpret_cast<uintptr_t>(d));
    std::string key = usr.str().str();
    const auto* nd = dyn_cast<NamedDecl>(d);
    if (nd && !nd->isExternallyVisible()) key = FileOf(sm_.getFileLoc(d->getLocation())) + "#" + key;
    return key;
  }

  // The name a person reads: qualified, with the file in front for a name
  // inside an anonymous namespace.
  std::string NameOf(const NamedDecl* d) const {
    std::string name = d->getQualifiedNameAsString();
    const std::string anonymous = "(anonymous namespace)::";
    bool inAnonymous = false;
    for (size_t at; (at = name.find(anonymous)) != std::string::npos;) {
      name.erase(at, anonymous.size());
      inAnonymous = true;
    }
    if (inAnonymous) name = FileOf(sm_.getFileLoc(d->getLocation())) + "#" + name;
    return llvm::json::fixUTF8(name);
  }

  void NoteFunction(const FunctionDecl* fd, int id) {
    FunctionInfo& f = functions_[id];
    const FunctionDecl* p = Pattern(fd);
    const bool defined = fd == p && fd->doesThisDeclarationHaveABody() && !fd->isDefaulted() &&
                         !fd->isImplicit() && !fd->isDeleted();
    if (f.name.empty() || (defined && !(f.flags & kDefined))) {
      f.name = NameOf(p);
      f.sig = llvm::json::fixUTF8(p->getType().getAsString());
      f.loc = Where(p->getLocation());
    }
    if (defined) f.flags |= kDefined;
    if (isa<CXXConstructorDecl>(p)) f.flags |= kConstructor;
    if (isa<CXXDestructorDecl>(p)) f.flags |= kDestructor;
    // A member of a class template over a base it takes as a parameter
    // overrides nothing in the template's own body: what it overrides is
    // known in each instantiation, whose members share the body's node.
    for (const FunctionDecl* d : {p, fd}) {
      const auto* md = dyn_cast<CXXMethodDecl>(d);
      if (!md) continue;
      if (md->isVirtual()) f.flags |= kVirtual;
      if (f.cls < 0) f.cls = ClassNode(md->getParent());
      for (const CXXMethodDecl* o : md->overridden_methods()) {
        const int oid = FunctionNode(o);
        if (oid >= 0 && !outside_[oid])
          f.overrides.insert(oid);
        else
          f.flags |= kOverridesOutside;
      }
      if (fd == p) break;
    }
  }

  void NoteClass(const CXXRecordDecl* rd) {
    const int id = ClassNode(rd);
    if (id < 0) return;
    ClassInfo& c = classes_[id];
    const CXXRecordDecl* p = Pattern(rd);
    if (c.name.empty()) {
      c.name = NameOf(p);
      c.loc = Where(p->getLocation());
    }
    for (const CXXBaseSpecifier& base : rd->bases()) {
      const CXXRecordDecl* b = base.getType()->getAsCXXRecordDecl();
      if (!b) continue;
      const int bid = ClassNode(b);
      if (bid >= 0)
        c.bases.insert(bid);
      else
        c.outsideBase = true;
    }
    // An object takes its members down with it: their destructors (a smart
    // pointer's, whose body calls its deleter) run whenever the object's
    // class is made, though no expression names them.
    for (const FieldDecl* field : rd->fields()) {
      const CXXRecordDecl* member = ctx_.getBaseElementType(field->getType())->getAsCXXRecordDecl();
      if (!member || !member->hasDefinition()) continue;
      if (const CXXDestructorDecl* dtor = member->getDestructor())
        if (const int did = FunctionNode(dtor); did >= 0 && did != id) edges_[id].insert(did);
    }
  }

  void NoteVar(const VarDecl* vd, int id) {
    VarInfo& v = vars_[id];
    if (v.name.empty()) {
      v.name = NameOf(vd);
      v.loc = Where(vd->getLocation());
    }
    // A variable made at start-up by code runs that code whether or not
    // anything names the variable.
    if (const Expr* init = vd->getInit())
      if (!init->isValueDependent() && !init->isConstantInitializer(ctx_, vd->getType()->isReferenceType()))
        v.root = true;
    if (v.root) edges_[Named("<root>")].insert(id);
  }

  bool InSrc(SourceLocation loc) {
    if (loc.isInvalid()) return false;
    const FileID file = sm_.getFileID(sm_.getFileLoc(loc));
    auto it = inSrc_.find(file.getHashValue());
    if (it != inSrc_.end()) return it->second;
    bool in = false;
    if (const FileEntry* entry = sm_.getFileEntryForID(file)) {
      llvm::StringRef name = entry->tryGetRealPathName();
      if (name.empty()) name = entry->getName();
      in = name.startswith(src_);
    }
    inSrc_[file.getHashValue()] = in;
    return in;
  }

  ASTContext& ctx_;
  const SourceManager& sm_;
  const std::string src_, root_;
  int current_ = 0;
  std::vector<std::string> keys_;
  std::vector<bool> outside_;
  std::vector<std::set<int>> edges_;
  std::unordered_map<std::string, int> named_;
  std::unordered_map<const Decl*, int> ids_;
  std::map<int, FunctionInfo> functions_;
  std::map<int, ClassInfo> classes_;
  std::map<int, VarInfo> vars_;
  std::unordered_map<unsigned, bool> inSrc_;
};

}  // namespace

void Write(ASTContext& ctx, llvm::json::OStream& out, const std::string& src, const std::string& root) {
  Graph graph(ctx, src, root);
  graph.TraverseDecl(ctx.getTranslationUnitDecl());
  graph.Write(out);
}

}  // namespace reach
