/*
 * Sorts and merges the terms of a polynomial through a right-threaded search tree.
 * buildThreadedTree sets up the sentinel and the root from the first term, passes the later ones
 * to insertTerm, and then reads the tree out in one in-order walk. An exponent index beside the
 * tree lets a like term reach its node without a descent, so makeNode enters each new node there.
 */
#include "engine/polyn/threaded_tree_for_polyn.h"

#include <vector>

namespace vorlan {

ThreadedTree::~ThreadedTree()
{
    destroySubtree(&root);
    count = 0;
}

ThreadedTreeNode* ThreadedTree::makeNode(const std::string& coefficient, std::int64_t exponent)
{
    // A deque keeps its elements in place when it grows at the end, so the node pointers held by
    // links and index stay valid.
    m_store.emplace_back();
    ThreadedTreeNode* node = &m_store.back();
    node->coefficient = coefficient;
    node->exponent = exponent;
    m_byExponent.emplace(exponent, node);
    return node;
}

void ThreadedTree::insertTerm(const PolyTerm& term, ThreadedTreeNode** slot, ThreadedTreeNode** threadSlot)
{
    const auto known = m_byExponent.find(term.exponent);
    if (known != m_byExponent.end() && known->second != sentinel) {
        // The node stays even when the sum is zero, and count is unchanged.
        known->second->coefficient = coefficientPlus(known->second->coefficient, term.coefficient);
        return;
    }
    // Walks down iteratively: a slot and the node a new left leaf would thread to.
    ThreadedTreeNode* threadTarget = *threadSlot;
    while (true) {
        ThreadedTreeNode* node = *slot;
        if (node == nullptr) {
            ThreadedTreeNode* leaf = makeNode(term.coefficient, term.exponent);
            leaf->right = threadTarget;
            leaf->rightIsThread = true;
            *slot = leaf;
            ++count;
            return;
        }
        if (term.exponent == node->exponent) {
            node->coefficient = coefficientPlus(node->coefficient, term.coefficient);
            return;
        }
        if (term.exponent > node->exponent) {
            if (node->rightIsThread) {
                ThreadedTreeNode* leaf = makeNode(term.coefficient, term.exponent);
                // The leaf takes over the thread before its parent's link is overwritten. After 5
                // and 2, inserting 3 goes left at 5 and right at 2: 3 inherits the thread to 5,
                // and the walk gives 2, 3, 5.
                leaf->right = node->right;
                leaf->rightIsThread = true;
                node->right = leaf;
                node->rightIsThread = false;
                ++count;
                return;
            }
            slot = &node->right;
        } else {
            // Going left makes this node the in-order successor of whatever is added below.
            threadTarget = node;
            slot = &node->left;
        }
    }
}

PolyList ThreadedTree::getListofThreadedTree(const ThreadedTreeNode* start) const
{
    PolyList list;
    if (start == nullptr)
        return list;
    const ThreadedTreeNode* node = start;
    while (node->left != nullptr)
        node = node->left;
    PolyTerm* last = nullptr;
    while (node != nullptr && node != sentinel) {
        PolyTerm* term = list.new_term(node->coefficient, node->exponent);
        if (last != nullptr) {
            last->next = term;
            term->prev = last;
        }
        last = term;
        if (node->rightIsThread) {
            node = node->right;
        } else {
            // A real right child is not yet the successor; that is the leftmost node of its
            // subtree.
            node = node->right;
            while (node != nullptr && node->left != nullptr)
                node = node->left;
        }
    }
    list.setHandle(last);
    return list;
}

void ThreadedTree::destroySubtree(ThreadedTreeNode** slot)
{
    // The storage belongs to the tree; unlinking is all a subtree needs. Done with an
    // explicit stack so that a deep tree cannot exhaust the call stack.
    if (*slot == nullptr)
        return;
    std::vector<ThreadedTreeNode*> pending{*slot};
    *slot = nullptr;
    while (!pending.empty()) {
        ThreadedTreeNode* node = pending.back();
        pending.pop_back();
        if (node->left != nullptr)
            pending.push_back(node->left);
        // Following a thread here would climb out of the subtree to an ancestor or the sentinel.
        if (!node->rightIsThread && node->right != nullptr)
            pending.push_back(node->right);
        node->left = nullptr;
        node->right = nullptr;
    }
}

PolyList buildThreadedTree(const PolyList& list, ThreadedTree& tree)
{
    for (const PolyTerm* t = list.handle(); t != nullptr; t = t->next) {
        if (tree.root == nullptr) {
            tree.sentinel = tree.makeNode(t->coefficient, 2147483647);
            // emplace never replaces an entry, so a leftover one would keep a real term of the
            // sentinel's exponent out of the index.
            tree.m_byExponent.clear();  // the sentinel is no term
            tree.root = tree.makeNode(t->coefficient, t->exponent);
            tree.root->right = tree.sentinel;
            tree.root->rightIsThread = true;
            tree.count = 1;
            continue;
        }
        tree.insertTerm(*t, &tree.root, &tree.sentinel);
    }
    return tree.getListofThreadedTree(tree.root);
}

}  // namespace vorlan
