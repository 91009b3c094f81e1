#pragma once

#include <utility>

// Runs a function when the scope ends, whether it ends normally or by an exception: the one
// way this program puts state back (a flag, a counter, a saved value) after a step that may
// fail.
template <class Undo> class ScopeGuard {
public:
    explicit ScopeGuard(Undo Action) : undo_(std::move(Action)) {}
    ~ScopeGuard() { undo_(); }
    ScopeGuard(const ScopeGuard &) = delete;
    ScopeGuard &operator=(const ScopeGuard &) = delete;

private:
    Undo undo_;
};

// Sets Variable to Value for the life of the scope and puts the old value back afterwards.
template <class T> class ValueScope {
public:
    ValueScope(T &Variable, T Value) : variable_(Variable), old_(std::exchange(Variable, Value)) {}
    ~ValueScope() { variable_ = std::move(old_); }
    ValueScope(const ValueScope &) = delete;
    ValueScope &operator=(const ValueScope &) = delete;

private:
    T &variable_;
    T old_;
};
