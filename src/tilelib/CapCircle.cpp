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
constexpr int WorkSide = 400;
constexpr int Rays = 360;
// Edges weaker than these (Sobel 3 x 3 on 8-bit Lab) are the table's grain or a soft shadow.
constexpr double EdgeLow = 15;
constexpr double EdgeHigh = 45;
// The rim points within this share of the radius of a circle back it.
constexpr double InlierBand = 0.035;
// A circle must be backed by edges on this share of the rays.
constexpr double MinSupport = 0.4;
// The rim points lie on the crimp tips and in the folds between them; the tips are broad and the
// folds narrow, so the middle of their distances lies on the tips' circle.
constexpr double TipsPercentile = 0.5;
// In a tile the crimp tips reach this share of the half side.
constexpr double TipsShareOfHalfSide = 0.96;
constexpr int CandidateCentres = 4;
// Along a ray the rim is the first of the outermost few edges whose squared strength reaches this
// share of theirs.
constexpr size_t RimCrossings = 3;
constexpr double RimShareOfStrongest = 0.25;
constexpr int RansacRounds = 300;

struct Work {
    cv::Mat lightness; // 8-bit, blurred
    cv::Mat edges;     // the colour edges, 255 on an edge
    cv::Mat strength;  // squared gradient of the colour edges (32-bit)
    double scale = 1;  // original pixels per work pixel
};

// Edges of the colour picture: at every pixel the Lab channel that changes most gives the
// gradient, so a red cap on a brown table has its rim even where both are equally light.
void ColourEdges(const cv::Mat& lab, Work& work) {
    std::vector<cv::Mat> channels;
    cv::split(lab, channels);
    cv::Mat dx(lab.size(), CV_16S, cv::Scalar(0)), dy(lab.size(), CV_16S, cv::Scalar(0));
    cv::Mat strongest(lab.size(), CV_32S, cv::Scalar(-1));
    for (const cv::Mat& channel : channels) {
        cv::Mat cx, cy;
        cv::Sobel(channel, cx, CV_16S, 1, 0);
        cv::Sobel(channel, cy, CV_16S, 0, 1);
        for (int row = 0; row < lab.rows; ++row)
            for (int col = 0; col < lab.cols; ++col) {
                const int gx = cx.at<short>(row, col), gy = cy.at<short>(row, col);
                const int strength = gx * gx + gy * gy;
                if (strength > strongest.at<int>(row, col)) {
                    strongest.at<int>(row, col) = strength;
                    dx.at<short>(row, col) = short(gx);
                    dy.at<short>(row, col) = short(gy);
                }
            }
    }
    cv::Canny(dx, dy, work.edges, EdgeLow, EdgeHigh, true);
    work.strength = strongest;
}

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
    cv::cvtColor(small, lab, cv::COLOR_RGB2Lab);
    cv::extractChannel(lab, work.lightness, 0);
    ColourEdges(lab, work);
    return work;
}

struct Fit {
    cv::Point2d centre;
    double radius = 0;
    double support = 0; // share of the rays whose rim point lies on the circle
};

// The circle through points by least squares (x² + y² + a x + b y + c = 0).
std::optional<Fit> FitCircle(const std::vector<cv::Point2d>& points) {
    if (points.size() < 3) return std::nullopt;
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
    if (!(r2 > 0)) return std::nullopt;
    fit.radius = std::sqrt(r2);
    return fit;
}

std::vector<cv::Point2d> Inliers(const std::vector<cv::Point2d>& points, const Fit& fit) {
    std::vector<cv::Point2d> near;
    for (const cv::Point2d& p : points)
        if (std::abs(cv::norm(p - fit.centre) - fit.radius) <= InlierBand * fit.radius)
            near.push_back(p);
    return near;
}

// Along each ray from centre, the rim: coming in from the picture's border, the first edge met
// that is about as strong as the next few (a soft shadow around the cap gives a weak edge first).
std::vector<cv::Point2d> RimPoints(const Work& work, cv::Point2d centre, double nearest) {
    std::vector<cv::Point2d> rim;
    const double reach = std::hypot(work.edges.cols, work.edges.rows);
    for (int k = 0; k < Rays; ++k) {
        const double angle = 2 * std::numbers::pi * k / Rays;
        const cv::Point2d step(std::cos(angle), std::sin(angle));
        std::vector<std::pair<cv::Point2d, int>> crossings;
        bool onEdge = false;
        for (double d = reach; d >= nearest && crossings.size() < RimCrossings; d -= 0.5) {
            const cv::Point2d p = centre + d * step;
            const int col = int(std::lround(p.x)), row = int(std::lround(p.y));
            if (col < 0 || row < 0 || col >= work.edges.cols || row >= work.edges.rows) continue;
            const bool edge = work.edges.at<uchar>(row, col) != 0;
            if (edge && !onEdge) crossings.emplace_back(p, work.strength.at<int>(row, col));
            onEdge = edge;
        }
        if (crossings.empty()) continue;
        int strongest = 0;
        for (const auto& crossing : crossings) strongest = std::max(strongest, crossing.second);
        for (const auto& crossing : crossings)
            if (crossing.second >= RimShareOfStrongest * strongest) {
                rim.push_back(crossing.first);
                break;
            }
    }
    return rim;
}

// The circle most rim points agree on: circles through random triples, the best refined by least
// squares on the points near it.
std::optional<Fit> RobustFit(const std::vector<cv::Point2d>& rim, double minRadius) {
    if (rim.size() < 3) return std::nullopt;
    cv::RNG random(0x5eed);
    std::optional<Fit> best;
    size_t bestCount = 0;
    for (int round = 0; round < RansacRounds; ++round) {
        const std::vector<cv::Point2d> triple = {rim[random.uniform(0, int(rim.size()))],
                                                 rim[random.uniform(0, int(rim.size()))],
                                                 rim[random.uniform(0, int(rim.size()))]};
        const std::optional<Fit> fit = FitCircle(triple);
        if (!fit || fit->radius < minRadius) continue;
        const size_t count = Inliers(rim, *fit).size();
        if (count > bestCount) {
            bestCount = count;
            best = fit;
        }
    }
    for (int pass = 0; pass < 2 && best; ++pass) {
        const std::vector<cv::Point2d> near = Inliers(rim, *best);
        const std::optional<Fit> refined = FitCircle(near);
        if (!refined) break;
        best = refined;
        best->support = double(near.size()) / Rays;
    }
    if (!best) return std::nullopt;
    std::vector<double> distances;
    for (const cv::Point2d& p : Inliers(rim, *best))
        distances.push_back(cv::norm(p - best->centre));
    if (distances.empty()) return std::nullopt;
    std::sort(distances.begin(), distances.end());
    best->radius = distances[std::min(distances.size() - 1,
                                      size_t(TipsPercentile * double(distances.size())))];
    return best;
}

} // namespace

std::optional<CapCircle> FindCapCircle(const QImage& photo) {
    if (photo.isNull()) return std::nullopt;
    // The photographs are small and the library adds several at once on all cores: OpenCV's own
    // worker threads would only compete with them.
    static const bool sequential = (cv::setNumThreads(0), true);
    Q_UNUSED(sequential);
    const Work work = Prepare(photo);
    const int shorter = std::min(work.lightness.cols, work.lightness.rows);
    const double minRadius = std::max(4, shorter / 10);

    // Every circle of the cap (rim, shoulder, the edge of the top, a printed ring) has the cap's
    // centre: the strongest circles of the Hough transform give the places to look from.
    std::vector<cv::Vec3f> circles;
    cv::HoughCircles(work.lightness, circles, cv::HOUGH_GRADIENT, 1, minRadius / 2, 100, 20,
                     int(minRadius), int(shorter * 0.6));
    std::optional<Fit> best;
    for (size_t i = 0; i < std::min<size_t>(circles.size(), CandidateCentres); ++i) {
        const cv::Point2d centre(circles[i][0], circles[i][1]);
        const std::optional<Fit> fit = RobustFit(RimPoints(work, centre, minRadius / 2), minRadius);
        if (fit && fit->support >= MinSupport && (!best || fit->support > best->support))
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
