// Small finite fields GF(p^n) as tables, for the designs of finite geometry and the symmetry
// groups the search of systems uses.
#pragma once

#include <optional>
#include <vector>

// GF(p^n) for the few small fields used here: an element is the number whose base-p digits are
// its coefficients over GF(p); products are reduced by the monic irreducible polynomial
// x^n + f[n-1] x^(n-1) + ... + f[0].
class Koerper {
 public:
  Koerper(int p, int n, std::vector<int> f) : p_(p), n_(n), f_(std::move(f)) {
    q_ = 1;
    for (int i = 0; i < n_; ++i) q_ *= p_;
    mal_.assign(static_cast<std::size_t>(q_ * q_), 0);
    plus_.assign(static_cast<std::size_t>(q_ * q_), 0);
    for (int a = 0; a < q_; ++a)
      for (int b = 0; b < q_; ++b) {
        plus_[Idx(a, b)] = Zahl(Summe(Ziffern(a), Ziffern(b)));
        mal_[Idx(a, b)] = Zahl(Produkt(Ziffern(a), Ziffern(b)));
      }
    kehr_.assign(static_cast<std::size_t>(q_), 0);
    for (int a = 1; a < q_; ++a)
      for (int b = 1; b < q_; ++b)
        if (Mal(a, b) == 1) kehr_[static_cast<std::size_t>(a)] = b;
  }
  int Q() const { return q_; }
  int Plus(int a, int b) const { return plus_[Idx(a, b)]; }
  int Mal(int a, int b) const { return mal_[Idx(a, b)]; }
  int Kehr(int a) const { return kehr_[static_cast<std::size_t>(a)]; }
  int Hoch(int a, int e) const {
    int r = 1;
    for (int i = 0; i < e; ++i) r = Mal(r, a);
    return r;
  }
  int P() const { return p_; }

 private:
  std::size_t Idx(int a, int b) const { return static_cast<std::size_t>(a * q_ + b); }
  std::vector<int> Ziffern(int a) const {
    std::vector<int> z(static_cast<std::size_t>(n_));
    for (int i = 0; i < n_; ++i, a /= p_) z[static_cast<std::size_t>(i)] = a % p_;
    return z;
  }
  int Zahl(const std::vector<int>& z) const {
    int a = 0;
    for (int i = n_ - 1; i >= 0; --i) a = a * p_ + z[static_cast<std::size_t>(i)];
    return a;
  }
  std::vector<int> Summe(const std::vector<int>& a, const std::vector<int>& b) const {
    std::vector<int> s(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) s[i] = (a[i] + b[i]) % p_;
    return s;
  }
  std::vector<int> Produkt(const std::vector<int>& a, const std::vector<int>& b) const {
    std::vector<int> r(static_cast<std::size_t>(2 * n_), 0);
    for (int i = 0; i < n_; ++i)
      for (int j = 0; j < n_; ++j) r[static_cast<std::size_t>(i + j)] += a[static_cast<std::size_t>(i)] * b[static_cast<std::size_t>(j)];
    // x^n = -(f[0] + f[1] x + ... ), from the highest power down.
    for (int g = 2 * n_ - 1; g >= n_; --g) {
      const int c = r[static_cast<std::size_t>(g)] % p_;
      r[static_cast<std::size_t>(g)] = 0;
      for (int i = 0; i < n_; ++i) r[static_cast<std::size_t>(g - n_ + i)] += (p_ - f_[static_cast<std::size_t>(i)] % p_) * c;
    }
    std::vector<int> z(static_cast<std::size_t>(n_));
    for (int i = 0; i < n_; ++i) z[static_cast<std::size_t>(i)] = r[static_cast<std::size_t>(i)] % p_;
    return z;
  }
  int p_, n_, q_ = 1;
  std::vector<int> f_;
  std::vector<int> plus_, mal_, kehr_;
};

// The field of q elements for q among the prime powers up to 37 (its irreducible polynomial
// chosen once); nothing for other q.
std::optional<Koerper> KoerperMit(int q);
// An element that generates the multiplicative group of the field.
int Erzeuger(const Koerper& k);
