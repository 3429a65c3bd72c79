#pragma once

#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

// A growable array of plain values kept with realloc. For large buffers
// glibc moves the pages instead of copying them, so growing a million-row
// table never holds the old and the new copy at once.
template <class T>
class PodBuffer {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    PodBuffer() = default;
    PodBuffer(const PodBuffer& other) { append(other.data_, other.size_); }
    PodBuffer& operator=(const PodBuffer& other)
    {
        PodBuffer(other).Swap(*this);
        return *this;
    }
    PodBuffer(PodBuffer&& other) noexcept { Swap(other); }
    PodBuffer& operator=(PodBuffer&& other) noexcept
    {
        PodBuffer(std::move(other)).Swap(*this);
        return *this;
    }
    ~PodBuffer() { std::free(data_); }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }

    void push_back(const T& value)
    {
        Reserve(size_ + 1);
        data_[size_++] = value;
    }

    void append(const T* values, std::size_t count)
    {
        if (count == 0)
            return;
        Reserve(size_ + count);
        std::memcpy(static_cast<void*>(data_ + size_), values, count * sizeof(T));
        size_ += count;
    }

    void append_filled(std::size_t count, const T& value)
    {
        T* added = grow(count);
        for (std::size_t i = 0; i < count; ++i)
            added[i] = value;
    }

    // Makes room for `count` more elements at the end and returns them.
    T* grow(std::size_t count)
    {
        Reserve(size_ + count);
        size_ += count;
        return data_ + size_ - count;
    }

    // Drops the elements from `count` on; never grows.
    void truncate(std::size_t count)
    {
        if (count < size_)
            size_ = count;
    }

    void shrink_to_fit()
    {
        if (size_ == 0) {
            std::free(data_);
            data_ = nullptr;
            capacity_ = 0;
        } else if (size_ < capacity_) {
            Reallocate(size_);
        }
    }

    void Swap(PodBuffer& other) noexcept
    {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

private:
    void Reserve(std::size_t needed)
    {
        if (needed > capacity_)
            Reallocate(needed > 2 * capacity_ ? needed : 2 * capacity_);
    }

    void Reallocate(std::size_t capacity)
    {
        void* grown = std::realloc(static_cast<void*>(data_), capacity * sizeof(T));
        if (grown == nullptr)
            throw std::bad_alloc();
        data_ = static_cast<T*>(grown);
        capacity_ = capacity;
    }

    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};
