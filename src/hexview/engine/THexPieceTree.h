#pragma once
// The sequence of pieces that makes a document, as a balanced tree (a treap keyed by
// position, each node knowing the length of its subtree). Finding a position, splitting a
// piece, inserting and removing a run cost O(log pieces) whatever the document's size;
// visiting a range costs that plus the pieces it touches.
//
// Every operation that adds nodes gets them before it changes anything, so one that fails
// for want of memory leaves the tree as it was.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "hexview/engine/THexPiece.h"

class THexPieceTree {
 public:
  THexPieceTree() = default;
  ~THexPieceTree();
  THexPieceTree(const THexPieceTree&) = delete;
  THexPieceTree& operator=(const THexPieceTree&) = delete;

  int64_t Size() const;
  size_t PieceCount() const { return FCount; }
  // Inserts Piece at Pos (0 .. Size()); a piece that continues the one ending at Pos in the
  // same source is merged into it, so typing byte after byte keeps one piece.
  void Insert(int64_t Pos, const THexPiece& Piece);
  // Inserts a run of pieces at Pos, in order.
  void InsertPieces(int64_t Pos, const std::vector<THexPiece>& Pieces);
  // Removes [Pos, Pos + Count) and returns the pieces that held it, in order.
  std::vector<THexPiece> Remove(int64_t Pos, int64_t Count) { return Replace(Pos, Count, nullptr); }
  // Removes [Pos, Pos + Count), puts Piece (when not null) in its place and returns the
  // pieces removed, in order: one step that either happens whole or not at all.
  std::vector<THexPiece> Replace(int64_t Pos, int64_t Count, const THexPiece* Piece);
  // The same without listing what was removed, so that it needs no memory in proportion
  // to the pieces it drops.
  void Overwrite(int64_t Pos, int64_t Count, const THexPiece* Piece);
  // The same with a run of pieces in its place, in order.
  std::vector<THexPiece> Replace(int64_t Pos, int64_t Count, const std::vector<THexPiece>& With);
  // The pieces that hold [Pos, Pos + Count), cut to that range, in order.
  std::vector<THexPiece> Pieces(int64_t Pos, int64_t Count) const;
  // Calls Each for the part of every piece inside [Pos, Pos + Count), in order, until it
  // returns false; returns false when it stopped.
  bool ForEach(int64_t Pos, int64_t Count, const std::function<bool(const THexPiece&)>& Each) const;
  void Clear();
  // Nodes for Count more pieces (and the two cuts an edit makes), taken now so that an edit
  // that places that many cannot fail for want of memory.
  void Reserve(size_t Count) { ReserveSpares(Count + 2); }

 private:
  struct TNode {
    THexPiece Piece;
    int64_t Total = 0;  // bytes in this subtree
    uint32_t Priority = 0;
    TNode* Left = nullptr;
    TNode* Right = nullptr;
  };
  static int64_t TotalOf(const TNode* Node) { return Node ? Node->Total : 0; }
  static void Update(TNode* Node);
  static TNode* Merge(TNode* A, TNode* B);
  // Splits Node into the first Pos bytes and the rest; a piece cut in two takes a spare node.
  void Split(TNode* Node, int64_t Pos, TNode*& Left, TNode*& Right);
  static bool Walk(const TNode* Node, int64_t Pos, int64_t Count,
                   const std::function<bool(const THexPiece&)>& Each);
  // Extends the last piece of Node by Piece when Piece continues it; returns whether it did.
  static bool ExtendLast(TNode* Node, const THexPiece& Piece);
  static void Destroy(TNode* Node);
  // Hands the nodes of a subtree cut out of the tree back to the spares.
  void Recycle(TNode* Node);
  // Appends Piece at the end of the subtree Left (merging it into the last piece if it can).
  TNode* Append(TNode* Left, const THexPiece& Piece);
  void ReserveSpares(size_t Count);
  TNode* TakeSpare(const THexPiece& Piece);
  uint32_t NextPriority();

  TNode* FRoot = nullptr;
  size_t FCount = 0;
  std::vector<TNode*> FSpares;
  uint64_t FSeed = 0x9E3779B97F4A7C15ull;
};
