#include "store/formula.h"

#include "store/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tv {

// The evaluator works on the formula text itself, the way the quantities have always been
// computed: the innermost group is replaced by its folded text, and each operator fold
// writes its partial result back with five decimals before the text is taken apart again.
// The results users see depend on that rounding and on the pass limits, so the text is
// rewritten exactly; only the bookkeeping is done without allocations per character.

namespace {

// Each phase folds until no operator of its kind is left, however long the formula: a long
// sum of room dimensions must come out whole. The work budget below ends texts that never
// settle long before this count could.
constexpr int kPassLimit = std::numeric_limits<int>::max();

using Text = std::u16string;

inline bool IsOperatorChar(char16_t c, char16_t prev)
{
    if (c == u'*' || c == u'/' || c == u'+')
        return true;
    return c == u'-' && prev != u'*' && prev != u'/';
}

// One replace-all of a two-character pair by one character, left to right, non-overlapping.
void ReplacePair(Text& t, char16_t a, char16_t b, char16_t by)
{
    const size_t n = t.size();
    if (n < 2)
        return;
    size_t w = 0;
    size_t i = 0;
    while (i < n) {
        if (i + 1 < n && t[i] == a && t[i + 1] == b) {
            t[w++] = by;
            i += 2;
        } else {
            t[w++] = t[i++];
        }
    }
    t.resize(w);
}

void FoldSigns(Text& t)
{
    ReplacePair(t, u'+', u'-', u'-');
    ReplacePair(t, u'-', u'-', u'+');
    ReplacePair(t, u'-', u'+', u'-');
}

bool TextHasMulDiv(const Text& t)
{
    for (char16_t c : t) {
        if (c == u'*' || c == u'/')
            return true;
    }
    return false;
}

bool TextHasAddSub(const Text& t)
{
    size_t i = 0;
    if (!t.empty() && (t[0] == u'+' || t[0] == u'-'))
        i = 1;
    for (; i < t.size(); ++i) {
        if (t[i] == u'+' || t[i] == u'-')
            return true;
    }
    return false;
}

void TrimSpacesInPlace(Text& t)
{
    size_t b = 0;
    size_t e = t.size();
    while (b < e && t[b] == u' ')
        ++b;
    while (e > b && t[e - 1] == u' ')
        --e;
    if (b > 0 || e < t.size())
        t = t.substr(b, e - b);
}

bool HasSignPair(const Text& t)
{
    for (size_t i = 1; i < t.size(); ++i) {
        const char16_t a = t[i - 1];
        const char16_t b = t[i];
        if ((a == u'-' && (b == u'-' || b == u'+')) || (a == u'+' && b == u'-'))
            return true;
    }
    return false;
}

// A partial result written back into the text: FormatByPattern(v, "####.#####"), that
// is v rounded half away from zero at five decimals, no "0" before the point, the point
// always, no trailing zeros. The pattern rounds the value's fifteen significant digits;
// below 10,000 they lie within a millionth of a step of five decimals of the value
// itself, so wherever the value is not within a ten-thousandth of a step of a tie the
// rounding can be done on the value directly. Everything else goes through the pattern.
void AppendPartial(double v, const NumberPattern& pattern, std::u16string& out)
{
    const double mag = std::fabs(v);
    if (mag < 1e4) {
        const double steps = mag * 1e5;
        const double whole = std::floor(steps);
        const double frac = steps - whole;
        if (std::fabs(frac - 0.5) > 1e-4) {
            const long long n = static_cast<long long>(whole) + (frac > 0.5 ? 1 : 0);
            if (v < 0 && n != 0)
                out.push_back(u'-');
            long long intPart = n / 100000;
            int fracPart = static_cast<int>(n % 100000);
            char16_t digits[24];
            int k = 0;
            while (intPart > 0) {
                digits[k++] = char16_t(u'0' + intPart % 10);
                intPart /= 10;
            }
            while (k > 0)
                out.push_back(digits[--k]);
            out.push_back(u'.');
            if (fracPart != 0) {
                char16_t f[5];
                for (int j = 4; j >= 0; --j) {
                    f[j] = char16_t(u'0' + fracPart % 10);
                    fracPart /= 10;
                }
                int last = 5;
                while (f[last - 1] == u'0')
                    --last;
                out.append(f, size_t(last));
            }
            return;
        }
    }
    AppendByPattern(v, false, pattern, out);
}

// The value the text AppendPartial writes for v reads back as (ReadNumber of it).
double PartialValue(double v, const NumberPattern& pattern)
{
    const double mag = std::fabs(v);
    if (mag < 1e4) {
        const double steps = mag * 1e5;
        const double whole = std::floor(steps);
        const double frac = steps - whole;
        if (std::fabs(frac - 0.5) > 1e-4) {
            // The text is n hundred-thousandths; read back, that is n / 100000 rounded
            // once, which the division gives.
            const double n = whole + (frac > 0.5 ? 1 : 0);
            if (n == 0)
                return 0.0;
            const double r = n / 100000.0;
            return v < 0 ? -r : r;
        }
    }
    std::u16string text;
    AppendByPattern(v, false, pattern, text);
    return ReadNumber(QStringView(text.data(), qsizetype(text.size())));
}

inline bool IsMulDiv(char16_t c) { return c == u'*' || c == u'/'; }

enum class Simple { No, Done, Fail };

// The formulas the engine and the windows evaluate most are plain: unsigned numbers
// (digits with at most one point) joined by single operators, without groups, blanks or
// commas. For them the passes come down to the products and quotients of each run folded
// from the left, then the sums and differences from the left, each partial result taken
// at the five decimals it is written with. This works that out on the numbers directly;
// any other formula is left to the passes.
Simple EvaluateSimple(QStringView f, const NumberPattern& pattern, double& result)
{
    constexpr int kMaxTerms = 16;
    const qsizetype n = f.size();
    if (n == 0 || n > 96)
        return Simple::No;
    double values[kMaxTerms];
    char16_t ops[kMaxTerms];
    int count = 0;
    const char16_t* p = f.utf16();
    qsizetype i = 0;
    for (;;) {
        // A number: digits and at most one point, at least one digit.
        char buf[100];
        int len = 0;
        int digits = 0;
        int points = 0;
        while (i < n && ((p[i] >= u'0' && p[i] <= u'9') || p[i] == u'.')) {
            if (p[i] == u'.')
                ++points;
            else
                ++digits;
            buf[len++] = char(p[i]);
            ++i;
        }
        if (digits == 0 || points > 1 || count == kMaxTerms)
            return Simple::No;
        double v = 0;
        const auto r = std::from_chars(buf, buf + len, v, std::chars_format::fixed);
        if (r.ec != std::errc() || r.ptr != buf + len)
            return Simple::No;
        values[count] = v;
        if (i == n) {
            ops[count++] = 0;
            break;
        }
        const char16_t op = p[i];
        if (op != u'+' && op != u'-' && op != u'*' && op != u'/')
            return Simple::No;
        ops[count++] = op;
        ++i;
        if (i == n)
            return Simple::No;  // an operator at the end
    }
    if (count == 1) {
        result = values[0];
        return Simple::Done;
    }

    // Products and quotients: each run folded from the left into its first number.
    double terms[kMaxTerms];
    char16_t termOps[kMaxTerms];
    int t = 0;
    double cur = values[0];
    for (int k = 0; k < count; ++k) {
        const char16_t op = ops[k];
        if (op == u'*' || op == u'/') {
            const double b = values[k + 1];
            double v = 0;
            if (op == u'*') {
                v = cur * b;
            } else {
                if (b == 0.0)
                    return Simple::Fail;
                v = cur / b;
            }
            if (!std::isfinite(v))
                return Simple::Fail;
            cur = PartialValue(v, pattern);
            continue;
        }
        terms[t] = cur;
        termOps[t++] = op;
        if (op != 0)
            cur = values[k + 1];
    }
    // Sums and differences from the left.
    double acc = terms[0];
    for (int k = 1; k < t; ++k) {
        const double v = termOps[k - 1] == u'+' ? acc + terms[k] : acc - terms[k];
        if (!std::isfinite(v))
            return Simple::Fail;
        acc = PartialValue(v, pattern);
    }
    result = acc;
    return Simple::Done;
}
inline bool IsAddSub(char16_t c) { return c == u'+' || c == u'-'; }

class Evaluator {
public:
    // Work allowed for one formula, counted in characters scanned per pass. Real formulas
    // stay far below it; a pathological text (tens of thousands of nested groups, or tens
    // of thousands of passes over a huge text) is refused instead of holding the window.
    static constexpr long long kBudget = 100'000'000;

    explicit Evaluator(bool sweep) : pattern_(ParseNumberPattern(u"####.#####")), sweep_(sweep) {}

    // Starts a new formula; the buffers keep their capacity between formulas, unless a
    // very long text left them large.
    void reset()
    {
        budget_ = kBudget;
        constexpr size_t kKeep = size_t(1) << 16;
        for (Text* b : {&work_, &inner_, &right_, &scratch_, &arena_, &ops_}) {
            if (b->capacity() > kKeep)
                Text().swap(*b);
        }
        if (operands_.capacity() > kKeep)
            std::vector<Span>().swap(operands_);
        if (opPos_.capacity() > kKeep)
            std::vector<size_t>().swap(opPos_);
        if (frozen_.capacity() > kKeep)
            std::vector<Span>().swap(frozen_);
    }

    const NumberPattern& pattern() const { return pattern_; }

    // CalcFlatSiki on t in place; false on a failure.
    bool flat(Text& t);
    // The whole evaluation; false on a failure, else value holds the final number.
    bool evaluate(const QString& formula, float& value);

private:
    struct Span {
        size_t start;
        size_t len;
    };
    enum class SweepEnd { Done, Count, Fail };

    bool charge(size_t n)
    {
        budget_ -= (long long)n + 1;
        return budget_ >= 0;
    }
    void tokenize(const Text& t);
    // True when the last tokenizing of t alternates operand, operator, ..., operand with
    // no operand empty: then each fold leaves everything outside its two operands as it was.
    bool alternates(const Text& t) const;
    // Operand j of the last tokenizing: false when it lies two or more past the last.
    bool operand(size_t j, Span& s) const
    {
        if (j < operands_.size()) {
            s = operands_[j];
            return true;
        }
        s = Span{0, 0};
        return j == operands_.size();
    }
    bool apply(double a, double b, char16_t op, double& v) const;
    // Folds operator k of the last tokenizing of t into out.
    bool fold(const Text& t, size_t k, Text& out);
    // Runs the passes of one phase over an alternating text in one sweep (see flat()).
    SweepEnd sweep(Text& t, bool mulDivPhase, int& c);

    NumberPattern pattern_;
    bool sweep_;
    std::vector<Span> operands_;
    std::vector<size_t> opPos_;
    Text ops_;
    Text scratch_;
    long long budget_ = kBudget;
    Text work_;
    Text inner_;
    Text right_;

    // Sweep state: the text is frozen operands and operators, the current operand, and
    // the rest of the last tokenizing from operator q on. Spans point into arena_.
    Text arena_;
    std::vector<Span> frozen_;
    Text frozenOps_;
};

void Evaluator::tokenize(const Text& t)
{
    operands_.clear();
    ops_.clear();
    opPos_.clear();
    const size_t n = t.size();
    size_t start = 0;
    bool open = false;
    for (size_t i = 0; i < n; ++i) {
        const char16_t c = t[i];
        if (i == 0 && (c == u'-' || c == u'+')) {
            start = 0;
            open = true;
            continue;
        }
        if (IsOperatorChar(c, i > 0 ? t[i - 1] : char16_t(0))) {
            ops_.push_back(c);
            opPos_.push_back(i);
            if (open) {
                operands_.push_back(Span{start, i - start});
                open = false;
            }
        } else if (!open) {
            start = i;
            open = true;
        }
    }
    if (open)
        operands_.push_back(Span{start, n - start});
}

bool Evaluator::alternates(const Text& t) const
{
    const size_t m = ops_.size();
    if (operands_.size() != m + 1 || operands_[0].start != 0)
        return false;
    for (size_t j = 0; j < m; ++j) {
        if (operands_[j].start + operands_[j].len != opPos_[j])
            return false;
        if (operands_[j + 1].start != opPos_[j] + 1)
            return false;
    }
    return operands_[m].start + operands_[m].len == t.size();
}

bool Evaluator::apply(double a, double b, char16_t op, double& v) const
{
    switch (op) {
    case u'*':
        v = a * b;
        break;
    case u'/':
        if (b == 0.0)
            return false;
        v = a / b;
        break;
    case u'+':
        v = a + b;
        break;
    default:
        v = a - b;
        break;
    }
    return std::isfinite(v);
}

bool Evaluator::fold(const Text& t, size_t k, Text& out)
{
    Span sa;
    Span sb;
    if (!operand(k, sa) || !operand(k + 1, sb))
        return false;
    bool overA = false;
    bool overB = false;
    const double a = ReadNumber(QStringView(t.data() + sa.start, qsizetype(sa.len)), &overA);
    const double b = ReadNumber(QStringView(t.data() + sb.start, qsizetype(sb.len)), &overB);
    double v = 0.0;
    if (overA || overB || !apply(a, b, ops_[k], v))
        return false;

    out.clear();
    const size_t m = ops_.size();
    for (size_t j = 0; j < k; ++j) {
        Span s;
        if (!operand(j, s))
            return false;
        out.append(t, s.start, s.len);
        out.push_back(ops_[j]);
    }
    const size_t at = out.size();
    AppendPartial(v, pattern_, out);
    // A negative product or quotient after "+" or "-": its minus was the sign of a
    // factor, so it joins the operator before it ("+-" is "-", "--" is "+"); left as it
    // stands, the next pass would read it as one more operator.
    if (IsMulDiv(ops_[k]) && k > 0 && IsAddSub(ops_[k - 1]) && at < out.size() && out[at] == u'-') {
        out[at - 1] = out[at - 1] == u'+' ? u'-' : u'+';
        out.erase(at, 1);
    }
    for (size_t j = k + 1; j < m; ++j) {
        out.push_back(ops_[j]);
        Span s;
        if (!operand(j + 1, s))
            return false;
        out.append(t, s.start, s.len);
    }
    return true;
}

// On an alternating text each fold replaces the operator's two operands by the result and
// leaves the rest as it stands, and the next operator of the phase is never to the left of
// the last one. So the passes can walk the token lists once instead of rewriting and
// re-reading the whole text each time. The walk keeps exactly the rules of the passes:
// - products phase: a result with a minus sign after a "+" or "-" gives its minus to
//   that operator, as a pass does, so the text keeps alternating;
// - sums phase: the text has no sign pairs, and a result follows "*", "/" or stands first,
//   so sign folding never changes it and a leading minus of an operand (after "*" or "/")
//   still counts for the test whether a "+" or "-" is left.
Evaluator::SweepEnd Evaluator::sweep(Text& t, bool mulDivPhase, int& c)
{
    arena_.swap(t);  // the spans of the last tokenizing now point into arena_
    frozen_.clear();
    frozenOps_.clear();
    const size_t m = ops_.size();
    Span cur = operands_[0];
    size_t q = 0;  // next operator of the tokenizing still in the text

    auto inClass = [&](char16_t op) { return mulDivPhase ? IsMulDiv(op) : IsAddSub(op); };
    size_t classLeft = 0;  // operators of the phase's kind from q on
    for (char16_t op : ops_) {
        if (inClass(op))
            ++classLeft;
    }
    // Operands that start with "-" and do not stand first in the text.
    auto startsNeg = [&](const Span& s) { return s.len > 0 && arena_[s.start] == u'-'; };
    size_t negLeft = 0;
    for (size_t j = 1; j <= m; ++j) {
        if (startsNeg(operands_[j]))
            ++negLeft;
    }

    auto materialise = [&](Text& out) {
        out.clear();
        for (size_t i = 0; i < frozen_.size(); ++i) {
            out.append(arena_, frozen_[i].start, frozen_[i].len);
            out.push_back(frozenOps_[i]);
        }
        out.append(arena_, cur.start, cur.len);
        for (size_t j = q; j < m; ++j) {
            out.push_back(ops_[j]);
            out.append(arena_, operands_[j + 1].start, operands_[j + 1].len);
        }
        return charge(out.size());
    };
    // Folds operator q with the current operand into a new current operand.
    auto foldNext = [&](Span& result) {
        const Span& b = operands_[q + 1];
        bool overA = false;
        bool overB = false;
        const double x = ReadNumber(QStringView(arena_.data() + cur.start, qsizetype(cur.len)),
                                    &overA);
        const double y = ReadNumber(QStringView(arena_.data() + b.start, qsizetype(b.len)),
                                    &overB);
        double v = 0.0;
        if (overA || overB || !apply(x, y, ops_[q], v))
            return false;
        const size_t at = arena_.size();
        AppendPartial(v, pattern_, arena_);
        result = Span{at, arena_.size() - at};
        return charge(cur.len + b.len + result.len);
    };

    for (;;) {
        if (!mulDivPhase) {
            // Sign folding changes nothing here; only the test for "+" or "-" remains.
            if (classLeft == 0 && negLeft == 0)
                return materialise(t) ? SweepEnd::Done : SweepEnd::Fail;
        } else if (classLeft == 0) {
            return materialise(t) ? SweepEnd::Done : SweepEnd::Fail;
        }
        // Walk to the first operator of the phase's kind.
        while (q < m && !inClass(ops_[q])) {
            frozen_.push_back(cur);
            frozenOps_.push_back(ops_[q]);
            cur = operands_[q + 1];
            ++q;
        }
        if (q == m) {
            // Only a sums pass gets here (a sign after "*" or "/" but no "+" or "-"
            // operator): the text stays as it is in every later pass.
            return materialise(t) ? SweepEnd::Done : SweepEnd::Fail;
        }
        const bool last = !mulDivPhase && c + 1 == kPassLimit;
        if (last && !materialise(t))
            return SweepEnd::Fail;
        Span result;
        if (!foldNext(result))
            return SweepEnd::Fail;
        if (!mulDivPhase) {
            const bool first = frozen_.empty();
            if (!first && startsNeg(cur))
                --negLeft;
            if (startsNeg(operands_[q + 1]))
                --negLeft;
            if (!first && startsNeg(result))
                ++negLeft;
        }
        if (mulDivPhase && !frozen_.empty() && startsNeg(result)) {
            // As in fold(): the minus of a negative factor joins the "+" or "-" before it.
            char16_t& before = frozenOps_.back();
            before = before == u'+' ? u'-' : u'+';
            ++result.start;
            --result.len;
        }
        cur = result;
        ++q;
        --classLeft;

        if (!mulDivPhase) {
            ++c;
            if (c == kPassLimit)
                return SweepEnd::Done;  // t holds the text from before this pass's fold
            continue;
        }
        ++c;
        if (c == kPassLimit)
            return materialise(t) ? SweepEnd::Count : SweepEnd::Fail;
    }
}

bool Evaluator::flat(Text& t)
{
    int c = 0;  // the pass count both phases share (a 16-bit count)

    // Products and quotients, the first from the left each pass.
    while (TextHasMulDiv(t)) {
        if (!charge(t.size()))
            return false;
        tokenize(t);
        if (sweep_ && alternates(t)) {
            const SweepEnd end = sweep(t, true, c);
            if (end == SweepEnd::Fail)
                return false;
            break;  // Done: no product left; Count: the hundredth pass was made
        }
        size_t k = 0;
        while (!IsMulDiv(ops_[k]))
            ++k;
        if (!fold(t, k, scratch_))
            return false;
        t.swap(scratch_);
        ++c;
        if (c == kPassLimit)
            break;
    }

    // Sums and differences, the first from the left each pass.
    for (;;) {
        if (!charge(t.size()))
            return false;
        const size_t before = t.size();
        FoldSigns(t);
        const bool signsChanged = t.size() != before;
        if (!TextHasAddSub(t))
            return true;
        tokenize(t);
        if (sweep_ && !HasSignPair(t) && alternates(t))
            return sweep(t, false, c) == SweepEnd::Done;
        size_t k = 0;
        while (k < ops_.size() && !IsAddSub(ops_[k]))
            ++k;
        const bool last = (c + 1 == kPassLimit);
        if (k < ops_.size()) {
            if (!fold(t, k, scratch_))
                return false;
            if (!last)
                t.swap(scratch_);
        } else if (!signsChanged) {
            // Nothing to fold and the signs are settled: every later pass is the same.
            return true;
        }
        ++c;
        if (c == kPassLimit)
            return true;
    }
}

bool Evaluator::evaluate(const QString& formula, float& value)
{
    Text& work = work_;
    Text& inner = inner_;
    Text& right = right_;
    work.assign(reinterpret_cast<const char16_t*>(formula.utf16()), size_t(formula.size()));
    for (;;) {
        const size_t open = work.rfind(u'(');
        if (open == Text::npos)
            break;
        const size_t close = work.find(u')', open + 1);
        if (close == Text::npos)
            return false;
        if (!charge(work.size()))
            return false;
        inner.assign(work, open + 1, close - open - 1);
        right.assign(work, close + 1, Text::npos);
        work.resize(open);
        TrimSpacesInPlace(work);
        TrimSpacesInPlace(right);
        if (!flat(inner))
            return false;
        work += inner;
        work += right;
        FoldSigns(work);
    }
    if (!flat(work))
        return false;

    size_t w = 0;
    for (char16_t ch : work) {
        if (ch != u',')
            work[w++] = ch;
    }
    work.resize(w);
    bool over = false;
    const double d = ReadNumber(QStringView(work.data(), qsizetype(work.size())), &over);
    if (over)
        return false;
    const float f = float(d);
    if (!std::isfinite(f))
        return false;
    value = f;
    return true;
}

Text ToText(const QString& s)
{
    return Text(reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size()));
}

QString FromText(const Text& t)
{
    return QString::fromUtf16(t.data(), qsizetype(t.size()));
}

} // namespace

QString CalcSiki(const QString& formula, qint16 unused)
{
    Q_UNUSED(unused);
    try {
        // One evaluator per thread keeps its buffers, so that the many short formulas of a
        // totals run do not allocate them again each time.
        thread_local Evaluator ev(true);
        double simple = 0.0;
        switch (EvaluateSimple(formula, ev.pattern(), simple)) {
        case Simple::Done: {
            const float f = float(simple);
            if (!std::isfinite(f))
                return QStringLiteral("?");
            return FormatSikiNum(f);
        }
        case Simple::Fail:
            return QStringLiteral("?");
        case Simple::No:
            break;
        }
        ev.reset();
        float value = 0.0f;
        if (!ev.evaluate(formula, value))
            return QStringLiteral("?");
        return FormatSikiNum(value);
    } catch (...) {
        // Out of memory on an absurd text: still only "?".
        return QStringLiteral("?");
    }
}

QString CalcFlatSiki(const QString& text, bool* ok)
{
    bool good = false;
    Text t;
    try {
        Evaluator ev(true);
        t = ToText(text);
        good = ev.flat(t);
    } catch (...) {
        good = false;
    }
    if (ok)
        *ok = good;
    return good ? FromText(t) : QStringLiteral("?");
}

QString CalcSikiStepwise(const QString& formula)
{
    try {
        Evaluator ev(false);
        float value = 0.0f;
        if (!ev.evaluate(formula, value))
            return QStringLiteral("?");
        return FormatSikiNum(value);
    } catch (...) {
        return QStringLiteral("?");
    }
}

bool IsSikiOperator(QChar c, QChar prev) { return IsOperatorChar(c.unicode(), prev.unicode()); }

bool HasMulDiv(const QString& text) { return TextHasMulDiv(ToText(text)); }

bool HasAddSub(const QString& text) { return TextHasAddSub(ToText(text)); }

QString StripSign(const QString& text)
{
    if (text.startsWith(u'+') || text.startsWith(u'-'))
        return text.mid(1);
    return text;
}

} // namespace tv
