#pragma once

// The partial sum S(x) with exact shortcuts: stopping or skipping only where
// the literal loop is proven to leave S unchanged, so that every n up to
// the largest 32-bit integer is answered in bounded time.

// Counts evaluated terms and refuses the table once the limit is spent.
class TermBudget {
public:
    TermBudget(long long limit, int n) : limit_(limit), left_(limit), n_(n) {}
    void Spend(long long terms);

private:
    long long limit_;
    long long left_;
    int n_;
};

// The k-th term, exactly as the literal loop forms it.
double SeriesTerm(float x, long long k);

// S(x) for n terms.
float SeriesSum(float x, int n, TermBudget& budget);
