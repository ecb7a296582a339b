#include "tilelib/CapCircle.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The photograph is searched at this size of its longer side: enough for a fit within a pixel or
// two of the original, and fast.
constexpr int WorkSide = 480;
constexpr int Rays = 360;
// Along a ray the rim is searched between these fractions of the candidate's radius.
constexpr double RayFrom = 0.75;
constexpr double RayTo = 1.3;
// The outermost edge along a ray whose strength reaches this fraction of the ray's strongest.
constexpr double OuterEdgeShare = 0.5;
// A fitted circle must be backed by edges on this share of the rays.
constexpr double MinSupport = 0.6;
// The tips lie this far out from the fitted rim (the folds between them pull the fit in).
constexpr double TipsPercentile = 0.8;
// In a tile the crimp tips reach this share of the half side.
constexpr double TipsShareOfHalfSide = 0.96;

struct Work {
    cv::Mat gray;     // 8-bit lightness, blurred
    cv::Mat gx, gy;   // colour gradient, summed over the Lab channels, signed along x and y
    double scale = 1; // original pixels per work pixel
};

Work Prepare(const QImage& photo) {
    Work work;
    const QImage rgb = photo.convertToFormat(QImage::Format_RGB888);
    const cv::Mat original(rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar*>(rgb.constBits()),
                           static_cast<size_t>(rgb.bytesPerLine()));
    work.scale = std::max(1.0, double(std::max(rgb.width(), rgb.height())) / WorkSide);
    cv::Mat small;
    cv::resize(original, small,
               cv::Size(std::max(1, int(std::lround(rgb.width() / work.scale))),
                        std::max(1, int(std::lround(rgb.height() / work.scale)))),
               0, 0, cv::INTER_AREA);
    cv::GaussianBlur(small, small, cv::Size(5, 5), 1.2);
    cv::Mat lab;
    small.convertTo(lab, CV_32FC3, 1.0 / 255);
    cv::cvtColor(lab, lab, cv::COLOR_RGB2Lab);
    std::vector<cv::Mat> channels;
    cv::split(lab, channels);
    channels[0].convertTo(work.gray, CV_8U, 255.0 / 100);

    // The colour gradient's direction follows the lightness where that changes most, and each
    // channel adds its strength: a red cap on a brown table differs in hue more than in lightness.
    work.gx = cv::Mat::zeros(small.size(), CV_32F);
    work.gy = cv::Mat::zeros(small.size(), CV_32F);
    for (const cv::Mat& channel : channels) {
        cv::Mat dx, dy;
        cv::Sobel(channel, dx, CV_32F, 1, 0);
        cv::Sobel(channel, dy, CV_32F, 0, 1);
        work.gx += dx.mul(dx);
        work.gy += dy.mul(dy);
    }
    cv::sqrt(work.gx, work.gx);
    cv::sqrt(work.gy, work.gy);
    return work;
}

// Strength of the edge across the ray at work pixel (x, y), the ray pointing along (c, s).
double RadialEdge(const Work& work, double x, double y, double c, double s) {
    const int col = int(std::lround(x));
    const int row = int(std::lround(y));
    if (col < 0 || row < 0 || col >= work.gx.cols || row >= work.gx.rows) return -1;
    return std::abs(work.gx.at<float>(row, col) * c) + std::abs(work.gy.at<float>(row, col) * s);
}

struct Fit {
    cv::Point2d centre;
    double radius = 0;
    double support = 0; // share of rays whose rim point agrees with the circle
};

// The circle through points by least squares (x² + y² + a x + b y + c = 0).
std::optional<Fit> FitCircle(const std::vector<cv::Point2d>& points) {
    if (points.size() < 8) return std::nullopt;
    cv::Mat a(int(points.size()), 3, CV_64F), b(int(points.size()), 1, CV_64F);
    for (int i = 0; i < int(points.size()); ++i) {
        a.at<double>(i, 0) = points[i].x;
        a.at<double>(i, 1) = points[i].y;
        a.at<double>(i, 2) = 1;
        b.at<double>(i, 0) = -(points[i].x * points[i].x + points[i].y * points[i].y);
    }
    cv::Mat solution;
    if (!cv::solve(a, b, solution, cv::DECOMP_SVD)) return std::nullopt;
    Fit fit;
    fit.centre = {-solution.at<double>(0) / 2, -solution.at<double>(1) / 2};
    const double r2 = fit.centre.dot(fit.centre) - solution.at<double>(2);
    if (r2 <= 0) return std::nullopt;
    fit.radius = std::sqrt(r2);
    return fit;
}

// The rim around a candidate: along each ray the outermost strong edge, then a circle fitted to
// those points with the ones far off it left out, twice.
std::optional<Fit> Refine(const Work& work, cv::Point2d centre, double radius) {
    std::vector<cv::Point2d> rim;
    for (int k = 0; k < Rays; ++k) {
        const double angle = 2 * std::numbers::pi * k / Rays;
        const double c = std::cos(angle), s = std::sin(angle);
        double strongest = 0, outer = -1;
        std::vector<std::pair<double, double>> samples;
        for (double d = RayFrom * radius; d <= RayTo * radius; d += 0.5) {
            const double edge = RadialEdge(work, centre.x + d * c, centre.y + d * s, c, s);
            if (edge < 0) break;
            samples.emplace_back(d, edge);
            strongest = std::max(strongest, edge);
        }
        for (auto it = samples.rbegin(); it != samples.rend(); ++it)
            if (strongest > 0 && it->second >= OuterEdgeShare * strongest) {
                outer = it->first;
                break;
            }
        if (outer > 0) rim.emplace_back(centre.x + outer * c, centre.y + outer * s);
    }

    std::optional<Fit> fit = FitCircle(rim);
    for (int pass = 0; pass < 3 && fit; ++pass) {
        std::vector<cv::Point2d> near;
        for (const cv::Point2d& p : rim)
            if (std::abs(cv::norm(p - fit->centre) - fit->radius) < 0.06 * fit->radius)
                near.push_back(p);
        const double support = double(near.size()) / Rays;
        fit = FitCircle(near);
        if (!fit) break;
        fit->support = support;
        if (pass == 2) {
            // The folds between the crimp tips pull the fit inwards: the tips lie at the outer
            // end of the distances.
            std::vector<double> distances;
            for (const cv::Point2d& p : near) distances.push_back(cv::norm(p - fit->centre));
            std::sort(distances.begin(), distances.end());
            fit->radius = distances[std::min(distances.size() - 1,
                                             size_t(TipsPercentile * double(distances.size())))];
        }
    }
    return fit;
}

} // namespace

std::optional<CapCircle> FindCapCircle(const QImage& photo) {
    if (photo.isNull()) return std::nullopt;
    const Work work = Prepare(photo);
    const int shorter = std::min(work.gray.cols, work.gray.rows);
    const int minRadius = std::max(4, shorter / 10);
    std::vector<cv::Vec3f> candidates;
    cv::HoughCircles(work.gray, candidates, cv::HOUGH_GRADIENT, 1, 2, 100, 20, minRadius,
                     int(shorter * 0.6));

    std::optional<Fit> best;
    constexpr size_t MaxCandidates = 12;
    for (size_t i = 0; i < std::min(candidates.size(), MaxCandidates); ++i) {
        const std::optional<Fit> fit =
            Refine(work, {candidates[i][0], candidates[i][1]}, candidates[i][2]);
        if (!fit || fit->support < MinSupport || fit->radius < minRadius) continue;
        // The rim is the outermost well-backed circle: a printed ring inside it is not the cap.
        if (!best || fit->radius > best->radius * 1.05 ||
            (fit->radius > best->radius * 0.95 && fit->support > best->support))
            best = fit;
    }
    if (!best) return std::nullopt;
    // Work pixel centres lie at half a pixel in the original's coordinates.
    return CapCircle{
        QPointF((best->centre.x + 0.5) * work.scale, (best->centre.y + 0.5) * work.scale),
        best->radius * work.scale};
}

QRect CapSquare(const CapCircle& cap, QSize photoSize) {
    const int shorter = std::min(photoSize.width(), photoSize.height());
    const int side =
        std::clamp(int(std::lround(2 * cap.radius / TipsShareOfHalfSide)), 1, std::max(shorter, 1));
    const int left = std::clamp(int(std::lround(cap.centre.x() - side / 2.0)), 0,
                                std::max(0, photoSize.width() - side));
    const int top = std::clamp(int(std::lround(cap.centre.y() - side / 2.0)), 0,
                               std::max(0, photoSize.height() - side));
    return {left, top, side, side};
}
