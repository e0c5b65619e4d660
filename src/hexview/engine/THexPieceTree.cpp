/*
 * Keeps a document's pieces in byte order in a treap whose nodes carry the byte total of their
 * subtree, so a position is found by comparing totals on the way down and no node stores its own
 * position. Edits cut the tree with Split, drop or append pieces between the parts, and join them
 * again with Merge. New nodes come from FSpares, which ReserveSpares must fill before the first
 * cut, so that a failed allocation leaves the tree as it was. Reading goes through Walk, which
 * changes nothing.
 */
#include "hexview/engine/THexPieceTree.h"

#include <algorithm>

namespace {
// Nodes a removal frees are kept for the next edits, up to this many.
constexpr size_t MaxSpares = 64;
}  // namespace

THexPieceTree::~THexPieceTree() {
  Destroy(FRoot);
  for (TNode* n : FSpares) delete n;
}

// Recurses to the left and loops to the right, so a long right chain uses no extra stack.
void THexPieceTree::Destroy(TNode* Node) {
  while (Node != nullptr) {
    Destroy(Node->Left);
    TNode* right = Node->Right;
    delete Node;
    Node = right;
  }
}

void THexPieceTree::Clear() {
  Destroy(FRoot);
  FRoot = nullptr;
  FCount = 0;
}

int64_t THexPieceTree::Size() const {
  return TotalOf(FRoot);
}

// The seed must not be 0: the shifts would keep it 0, all priorities would be equal and the tree
// could degrade into a chain.
uint32_t THexPieceTree::NextPriority() {
  // xorshift64: the treap needs priorities that do not follow the order of the edits.
  FSeed ^= FSeed << 13;
  FSeed ^= FSeed >> 7;
  FSeed ^= FSeed << 17;
  return static_cast<uint32_t>(FSeed >> 32);
}

void THexPieceTree::ReserveSpares(size_t Count) {
  // Capacity for MaxSpares as well, so that recycling nodes never allocates.
  FSpares.reserve(std::max(Count, MaxSpares));
  while (FSpares.size() < Count) FSpares.push_back(new TNode);
}

// Needs a spare to be there, so each edit reserves for its worst case before cutting.
THexPieceTree::TNode* THexPieceTree::TakeSpare(const THexPiece& Piece) {
  TNode* n = FSpares.back();
  FSpares.pop_back();
  *n = TNode{Piece, Piece.Length, NextPriority(), nullptr, nullptr};
  ++FCount;
  return n;
}

void THexPieceTree::Update(TNode* Node) {
  Node->Total = TotalOf(Node->Left) + Node->Piece.Length + TotalOf(Node->Right);
}

// Everything in A must come before everything in B. The root with the higher priority stays on
// top, ties going to A, which keeps both the byte order and the heap order.
THexPieceTree::TNode* THexPieceTree::Merge(TNode* A, TNode* B) {
  if (A == nullptr) return B;
  if (B == nullptr) return A;
  if (A->Priority >= B->Priority) {
    A->Right = Merge(A->Right, B);
    Update(A);
    return A;
  }
  B->Left = Merge(A, B->Left);
  Update(B);
  return B;
}

// Left receives the first Pos bytes and Right the rest; either may be null. Node is passed by
// value, so an output may refer to the very link or variable it was read from, as the recursive
// calls and Overwrite do.
void THexPieceTree::Split(TNode* Node, int64_t Pos, TNode*& Left, TNode*& Right) {
  if (Node == nullptr) {
    Left = Right = nullptr;
    return;
  }
  const int64_t before = TotalOf(Node->Left);
  const int64_t after = before + Node->Piece.Length;
  if (Pos <= before) {
    Split(Node->Left, Pos, Left, Node->Left);
    Update(Node);
    Right = Node;
  } else if (Pos >= after) {
    Split(Node->Right, Pos - after, Node->Right, Right);
    Update(Node);
    Left = Node;
  } else {
    // The cut falls inside this piece: its tail becomes a node of its own on the right.
    const int64_t keep = Pos - before;
    const THexPiece& p = Node->Piece;
    // The tail must be built before the piece is shortened, because p refers to that piece.
    // Cutting offset 100, length 10 at keep 4 leaves 100 with length 4 and a tail at 104 with
    // length 6.
    TNode* tail = TakeSpare(THexPiece{p.Source, p.Offset + keep, p.Length - keep});
    Node->Piece.Length = keep;
    Right = Merge(tail, Node->Right);
    Node->Right = nullptr;
    Update(Node);
    Left = Node;
  }
}

// Grows the last piece in place when the new one continues it in the same source: offset 0, length
// 5 followed by offset 5, length 1 becomes length 6. Totals are raised only once the match is
// known, so a refusal changes nothing.
bool THexPieceTree::ExtendLast(TNode* Node, const THexPiece& Piece) {
  if (Node == nullptr) return false;
  if (Node->Right != nullptr) {
    if (!ExtendLast(Node->Right, Piece)) return false;
    Node->Total += Piece.Length;
    return true;
  }
  THexPiece& last = Node->Piece;
  if (last.Source != Piece.Source || last.Offset + last.Length != Piece.Offset) return false;
  last.Length += Piece.Length;
  Node->Total += Piece.Length;
  return true;
}

THexPieceTree::TNode* THexPieceTree::Append(TNode* Left, const THexPiece& Piece) {
  if (Piece.Length <= 0 || ExtendLast(Left, Piece)) return Left;
  return Merge(Left, TakeSpare(Piece));
}

void THexPieceTree::Insert(int64_t Pos, const THexPiece& Piece) {
  Replace(Pos, 0, &Piece);
}

void THexPieceTree::InsertPieces(int64_t Pos, const std::vector<THexPiece>& Pieces) {
  // One node for each piece and one for the single cut.
  ReserveSpares(Pieces.size() + 1);
  TNode *left = nullptr, *right = nullptr;
  Split(FRoot, Pos, left, right);
  for (const THexPiece& p : Pieces) left = Append(left, p);
  FRoot = Merge(left, right);
}

std::vector<THexPiece> THexPieceTree::Replace(int64_t Pos, int64_t Count, const THexPiece* Piece) {
  // Everything that allocates comes first: the list of what goes, then the nodes (two cuts
  // and the new piece), so the tree changes only once nothing can fail.
  std::vector<THexPiece> removed = Count > 0 ? Pieces(Pos, Count) : std::vector<THexPiece>{};
  Overwrite(Pos, Count, Piece);
  return removed;
}

void THexPieceTree::Overwrite(int64_t Pos, int64_t Count, const THexPiece* Piece) {
  ReserveSpares(3);
  TNode *left = nullptr, *middle = nullptr, *right = nullptr;
  Split(FRoot, Pos, left, middle);
  // Now left ends at Pos, middle holds the Count bytes to drop and right the rest.
  Split(middle, Count, middle, right);
  Recycle(middle);
  if (Piece != nullptr) left = Append(left, *Piece);
  FRoot = Merge(left, right);
}

std::vector<THexPiece> THexPieceTree::Replace(int64_t Pos, int64_t Count,
                                              const std::vector<THexPiece>& With) {
  // Copied before the cuts, since Recycle hands the nodes over for reuse. The pieces are clipped
  // to the range, so together they describe exactly the bytes removed.
  std::vector<THexPiece> removed = Count > 0 ? Pieces(Pos, Count) : std::vector<THexPiece>{};
  ReserveSpares(With.size() + 2);
  TNode *left = nullptr, *middle = nullptr, *right = nullptr;
  Split(FRoot, Pos, left, middle);
  Split(middle, Count, middle, right);
  Recycle(middle);
  for (const THexPiece& p : With) left = Append(left, p);
  FRoot = Merge(left, right);
  return removed;
}

// FCount falls here and rises in TakeSpare, so it counts the nodes in the tree and not the spares.
void THexPieceTree::Recycle(TNode* Node) {
  while (Node != nullptr) {
    Recycle(Node->Left);
    TNode* right = Node->Right;
    --FCount;
    if (FSpares.size() < MaxSpares)
      FSpares.push_back(Node);  // the spares have room: ReserveSpares keeps their capacity
    else
      delete Node;
    Node = right;
  }
}

std::vector<THexPiece> THexPieceTree::Pieces(int64_t Pos, int64_t Count) const {
  std::vector<THexPiece> out;
  ForEach(Pos, Count, [&](const THexPiece& p) {
    out.push_back(p);
    return true;
  });
  return out;
}

bool THexPieceTree::ForEach(int64_t Pos, int64_t Count,
                            const std::function<bool(const THexPiece&)>& Each) const {
  return Walk(FRoot, Pos, Count, Each);
}

// Visits pieces in byte order, clipped to the range; a false from Each stops the whole walk. Pos
// is relative to the start of this subtree.
bool THexPieceTree::Walk(const TNode* Node, int64_t Pos, int64_t Count,
                         const std::function<bool(const THexPiece&)>& Each) {
  if (Node == nullptr || Count <= 0) return true;
  const int64_t before = TotalOf(Node->Left);
  const int64_t after = before + Node->Piece.Length;
  const int64_t end = Pos + Count;
  if (Pos < before && !Walk(Node->Left, Pos, std::min(end, before) - Pos, Each)) return false;
  const int64_t from = std::max(Pos, before), to = std::min(end, after);
  if (from < to) {
    const THexPiece& p = Node->Piece;
    if (!Each(THexPiece{p.Source, p.Offset + (from - before), to - from})) return false;
  }
  if (end > after) {
    // Positions in the right subtree start again at 0: with after 10, Pos 4 and Count 20, start is
    // 0 and 14 bytes remain.
    const int64_t start = std::max<int64_t>(Pos - after, 0);
    return Walk(Node->Right, start, end - after - start, Each);
  }
  return true;
}
