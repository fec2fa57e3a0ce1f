// A fixed-capacity binary heap that hands out its elements in order of priority: ascending or
// descending by the elements' own operator<, or by a comparer. Slot 0 holds the next element; the
// children of slot i are 2i + 1 and 2i + 2. The capacity never grows.
//
// Pushing into a full queue and popping or peeking an empty one are caller errors: they throw
// std::out_of_range and leave the queue unchanged. Enumeration takes the elements out in order and
// puts each back as it is handed over; an enumeration dropped part-way puts the rest back too, so the
// queue always keeps its elements.
#pragma once
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Elements that order themselves with operator<.
template <class T>
concept PriorityQueueOrdered = requires(const T& a) {
    a < a;
};

template <class T>
class PriorityQueue {
public:
    // Negative when x comes out before y, zero when equal in order, positive otherwise.
    using Comparer = std::function<int(const T& x, const T& y)>;

    PriorityQueue(int maxSize, Comparer comparer)
        : _comparer(std::move(comparer)), _heap(Capacity(maxSize)) {}
    // type 0: the smallest element first; any other value: the largest first.
    explicit PriorityQueue(int maxSize, int type = 0) requires PriorityQueueOrdered<T>
        : _type(type), _heap(Capacity(maxSize)) {}

    void Push(T x) {
        if (static_cast<size_t>(_sz) >= _heap.size())
            throw std::out_of_range("PriorityQueue.Push: the queue is full (" + std::to_string(_heap.size()) +
                                    " elements)");
        int i = _sz;
        ++_sz;
        ++_count;
        while (i > 0) {
            int p = (i - 1) / 2;
            if (Compare(_heap[p], x) <= 0) break;
            _heap[i] = std::move(_heap[p]);
            i = p;
        }
        _heap[i] = std::move(x);
    }

    T Pop() {
        if (_sz <= 0) throw std::out_of_range("PriorityQueue.Pop: the queue is empty");
        --_count;
        T r = std::move(_heap[0]);
        --_sz;
        T x = std::move(_heap[_sz]);
        int i = 0;
        int c = 1;
        while (c < _sz) {
            if (c + 1 < _sz && Compare(_heap[c + 1], _heap[c]) < 0) c = c + 1;
            if (Compare(_heap[c], x) >= 0) break;
            _heap[i] = std::move(_heap[c]);
            i = c;
            c = 2 * i + 1;
        }
        if (_sz > 0) _heap[i] = std::move(x);
        return r;
    }

    const T& Peek() const {
        if (_sz <= 0) throw std::out_of_range("PriorityQueue.Peek: the queue is empty");
        return _heap[0];
    }

    int Count() const { return _count; }

    // By the elements' operator==, not by the order.
    bool Contains(const T& x) const {
        for (int i = 0; i < _sz; ++i)
            if (x == _heap[i]) return true;
        return false;
    }

    void Clear() {
        while (Count() > 0) Pop();
    }

    class Enumerator;

    // Steps an Enumerator in a range-for loop.
    class Iterator {
    public:
        const T& operator*() const { return _e->Current(); }
        Iterator& operator++() {
            _done = !_e->MoveNext();
            return *this;
        }
        bool operator!=(const Iterator& o) const { return _done != o._done; }

    private:
        friend class Enumerator;
        Iterator(Enumerator* e, bool done) : _e(e), _done(done) {}
        Enumerator* _e;
        bool _done;
    };

    // Walks the elements in the order they would come out. Created by GetEnumerator(); usable
    // directly in range-for: for (const T& x : queue.GetEnumerator()).
    class Enumerator {
    public:
        Enumerator(Enumerator&& o) noexcept
            : _queue(std::exchange(o._queue, nullptr)),
              _items(std::move(o._items)),
              _next(o._next),
              _started(o._started) {}
        Enumerator& operator=(Enumerator&&) = delete;
        Enumerator(const Enumerator&) = delete;
        Enumerator& operator=(const Enumerator&) = delete;
        ~Enumerator() { PutBackRest(); }

        // Steps to the next element; false at the end.
        bool MoveNext() {
            if (!_queue) return false;
            if (!_started) {
                _started = true;
                _items.reserve(static_cast<size_t>(_queue->Count()));
                while (_queue->Count() > 0) _items.push_back(_queue->Pop());
            }
            if (_next >= _items.size()) return false;
            _queue->Push(_items[_next]);
            ++_next;
            return true;
        }
        const T& Current() const { return _items.at(_next - 1); }

        Iterator begin() { return Iterator(this, !MoveNext()); }
        Iterator end() { return Iterator(this, true); }

    private:
        friend class PriorityQueue;
        explicit Enumerator(PriorityQueue* queue) : _queue(queue) {}
        void PutBackRest() {
            if (!_queue) return;
            // Elements not handed over yet are still the queue's; room may have been taken meanwhile.
            for (; _next < _items.size() && _queue->_sz < static_cast<int>(_queue->_heap.size()); ++_next)
                _queue->Push(std::move(_items[_next]));
        }

        PriorityQueue* _queue;
        std::vector<T> _items;
        size_t _next = 0;
        bool _started = false;
    };

    Enumerator GetEnumerator() { return Enumerator(this); }

    // The elements in the order they would come out; the queue keeps them.
    std::vector<T> ToArray() {
        std::vector<T> out;
        out.reserve(static_cast<size_t>(_sz));
        for (auto e = GetEnumerator(); e.MoveNext();) out.push_back(e.Current());
        return out;
    }

private:
    static size_t Capacity(int maxSize) {
        if (maxSize < 0) throw std::invalid_argument("PriorityQueue: maxSize must not be negative");
        return static_cast<size_t>(maxSize);
    }

    int Compare(const T& x, const T& y) const {
        if (_comparer) return _comparer(x, y);
        if constexpr (PriorityQueueOrdered<T>) {
            return _type == 0 ? Order(x, y) : Order(y, x);
        } else {
            // Only reachable with an empty comparer on a type without its own order.
            throw std::logic_error("PriorityQueue: no comparer and no operator< for the elements");
        }
    }
    static int Order(const T& x, const T& y) { return x < y ? -1 : (y < x ? 1 : 0); }

    Comparer _comparer;
    int _type = 0;
    std::vector<T> _heap;
    int _sz = 0;
    int _count = 0;
};
