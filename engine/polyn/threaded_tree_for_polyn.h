#pragma once
// ThreadedTree: a right-threaded binary search tree of polynomial terms keyed by exponent,
// smaller exponents to the left. A node without a right child holds a thread to its
// in-order successor instead, so the terms come out sorted by one walk without a stack;
// the last node's thread points at the sentinel. Inserting a term whose exponent is
// already present adds its coefficient to that node, which is how like terms merge.
//
// The nodes belong to the tree (a node store released with the tree), so no node can
// leak or outlive it; the walks and the insertion are iterative, so a polynomial of many
// terms inserted in sorted order (a degenerate tree) cannot exhaust the stack.
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

#include "engine/polyn/polyn.h"

namespace vorlan {

struct ThreadedTreeNode {
    std::string coefficient;
    std::int64_t exponent = 0;
    ThreadedTreeNode* left = nullptr;
    ThreadedTreeNode* right = nullptr;  // the right child, or the thread when rightIsThread
    bool rightIsThread = false;
};

class ThreadedTree {
public:
    ThreadedTree() = default;
    ThreadedTree(const ThreadedTree&) = delete;
    ThreadedTree& operator=(const ThreadedTree&) = delete;
    ~ThreadedTree();

    // Inserts the term, or adds its coefficient to the node of the same exponent.
    // `slot` is the node to start at and `threadSlot` the node a new leaf on the left
    // threads to; buildThreadedTree starts every term at the root and the sentinel.
    void insertTerm(const PolyTerm& term, ThreadedTreeNode** slot, ThreadedTreeNode** threadSlot);
    // A new list of the tree's terms in ascending order along next, handed on by its
    // highest term (descending by prev); an empty list for an empty tree.
    PolyList getListofThreadedTree(const ThreadedTreeNode* start) const;
    // Unlinks the node in the slot and everything below it (threads are not followed);
    // their storage goes with the tree.
    void destroySubtree(ThreadedTreeNode** slot);

    ThreadedTreeNode* root = nullptr;
    ThreadedTreeNode* sentinel = nullptr;
    std::int32_t count = 0;

private:
    friend PolyList buildThreadedTree(const PolyList& list, ThreadedTree& tree);
    ThreadedTreeNode* makeNode(const std::string& coefficient, std::int64_t exponent);

    std::deque<ThreadedTreeNode> m_store;
    // The node of each exponent: a like term merges without walking the tree, which
    // matters for the products of a power, where most terms meet an exponent already there.
    std::unordered_map<std::int64_t, ThreadedTreeNode*> m_byExponent;
};

// Fills the tree with the terms of a list linked by next (from its handle) and gives
// the tree's list, sorted, like terms merged, zero terms kept.
PolyList buildThreadedTree(const PolyList& list, ThreadedTree& tree);

}  // namespace vorlan
