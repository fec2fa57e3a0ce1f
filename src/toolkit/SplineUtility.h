// Operations shared by every spline made of pieces: find the piece for a time, evaluate, sample at
// even time steps, measure how far a piece strays from the points it was fitted to, derive times from
// distances, the nearest point on a line segment, and the log dump. Generic over the value type
// (float or eng::Vector3) and the piece type (anything with BeginT, EndT, Evaluate,
// EvaluateDerivative and ToString, such as CubicSplineInterval1d and CubicSplineInterval3d).
#pragma once
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Vector3.h"

struct SplineUtility {
    // Index of the piece that serves time t: the last piece that begins at or before t. Times before
    // the first piece use piece 0 and times after the last piece use the last one (extrapolation).
    template <class TInterval>
    static int FindInterval(const std::vector<TInterval>& intervals, float t) {
        if (intervals.empty()) throw std::out_of_range("SplineUtility.FindInterval: no intervals");
        for (size_t i = 0; i < intervals.size(); ++i)
            if (intervals[i].BeginT() > t) return i == 0 ? 0 : static_cast<int>(i - 1);
        return static_cast<int>(intervals.size() - 1);
    }

    template <class TInterval>
    static auto Evaluate(const std::vector<TInterval>& intervals, float t) {
        return intervals[static_cast<size_t>(FindInterval(intervals, t))].Evaluate(t);
    }

    template <class TInterval>
    static auto EvaluateDerivative(const std::vector<TInterval>& intervals, float t) {
        return intervals[static_cast<size_t>(FindInterval(intervals, t))].EvaluateDerivative(t);
    }

    // Samples at t = 0, stepT, 2 stepT, ... up to the last piece's end (0 is the first time even when
    // the first piece begins later). Each sample comes from the first piece, in order, that has not
    // ended before it.
    template <class TValue, class TInterval>
    static void Evaluate(const std::vector<TInterval>& intervals, std::vector<TValue>& outputPoints,
                         float stepT) {
        if (!(stepT > 0.0f)) throw std::invalid_argument("stepT must > 0.");
        outputPoints.clear();
        if (intervals.empty()) return;
        const float endT = intervals.back().EndT();
        size_t index = 0;
        for (float t = 0.0f; t <= endT;) {
            while (index + 1 < intervals.size() && intervals[index].EndT() < t) ++index;
            outputPoints.push_back(intervals[index].Evaluate(t));
            float next = t + stepT;
            // A step too small to move t any more would sample forever.
            if (next == t) break;
            t = next;
        }
    }

    // The largest distance between the piece at time i (the index as a time) and points[i], over
    // beginIndex < i < endIndex; 0 when there is no such index.
    template <class TInterval>
    static float EvaluateMaxError(const TInterval& interval, const std::vector<float>& points, int beginIndex,
                                  int endIndex) {
        return MaxError(interval, points, beginIndex, endIndex);
    }
    template <class TInterval>
    static float EvaluateMaxError(const TInterval& interval, const std::vector<eng::Vector3>& points,
                                  int beginIndex, int endIndex) {
        return MaxError(interval, points, beginIndex, endIndex);
    }

    // Time 0 for the first point, then the previous time plus the distance to the previous point
    // times scale.
    template <class TValue>
    static std::vector<float> GenerateTimeArrayByDistance(const std::vector<TValue>& points, float scale) {
        std::vector<float> times;
        times.reserve(points.size());
        for (size_t i = 0; i < points.size(); ++i)
            times.push_back(i == 0 ? 0.0f : times[i - 1] + Distance(points[i], points[i - 1]) * scale);
        return times;
    }

    // The fraction s in [0, 1] of the point on lineBegin + s * lineVector nearest to point, with the
    // squared distance to it. A zero-length segment is its begin point.
    static float FindNearestToLineSegment(float& sqDistance, eng::Vector3 lineBegin, eng::Vector3 lineVector,
                                          eng::Vector3 point);

    // Writes every piece as "index\t text" on its own line, all in one log message.
    template <class TInterval>
    static void Dump(const std::vector<TInterval>& intervals) {
        std::string text;
        for (size_t i = 0; i < intervals.size(); ++i)
            text += std::to_string(i) + "\t " + intervals[i].ToString() + "\n";
        eng::Log::Info(text);
    }

private:
    static float Distance(float a, float b) { return std::fabs(a - b); }
    static float Distance(eng::Vector3 a, eng::Vector3 b) { return eng::Vector3::Distance(a, b); }

    template <class TInterval, class TValue>
    static float MaxError(const TInterval& interval, const std::vector<TValue>& points, int beginIndex,
                          int endIndex) {
        float maxError = 0.0f;
        for (int i = beginIndex + 1; i < endIndex; ++i) {
            float e = Distance(interval.Evaluate(static_cast<float>(i)), points.at(static_cast<size_t>(i)));
            if (e > maxError) maxError = e;
        }
        return maxError;
    }
};
