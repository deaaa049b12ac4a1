#pragma once

#include <cstdint>
#include <vector>

class TFMain;

// The main window's commands with keys the user chose instead of random ones.
class TChosenKeys {
public:
    // Replaces the heap on display, as Create heap does, by the heap that
    // adding the keys one after another builds.
    static void Create(TFMain &window, const std::vector<std::int32_t> &keys);
    // Unify with a heap of one chosen key, with the same limit, pauses and
    // reports as "Add element". Precondition: a heap is on display.
    static void Add(TFMain &window, std::int32_t key);
    // Unify with the heap that adding the keys one after another builds,
    // with the same limit, pauses and reports as "Unify with heap": of the
    // keys only as many are taken, in their order, as still fit beside the
    // heap on display. Precondition: a heap is on display.
    static void Unify(TFMain &window, const std::vector<std::int32_t> &keys);
};
