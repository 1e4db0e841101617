// What guards are made of: each undoes, at the end of its scope, what it did at the start.
#pragma once

#include <type_traits>
#include <utility>

struct Guardia {
    Guardia() = default;
    Guardia(const Guardia&) = delete;
    Guardia& operator=(const Guardia&) = delete;
};

// Gives a variable another value for the length of a scope.
template <class T>
class ValoreTemporaneo : Guardia {
public:
    ValoreTemporaneo(T& variabile, std::type_identity_t<T> valore)
        : variabile_(variabile), salvato_(std::exchange(variabile, std::move(valore))) {}
    ~ValoreTemporaneo() { variabile_ = std::move(salvato_); }

private:
    T& variabile_;
    T salvato_;
};
