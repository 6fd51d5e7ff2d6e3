/*
 * Computes the ease curves and feeds them to wrapped actions. The create() functions refuse a null
 * inner action through makeEase(), and EaseAction::update() then sends curve(t) to the inner
 * action in place of t.
 */
#include "actions/Eases.h"

#include <cmath>
#include <numbers>

#include "base/Log.h"

namespace tolvane {

namespace ease {
// A decaying sine around 1 that overshoots on the way: with period 0.3, t = 0.15 gives about
// 1.354. The bare formula would end near 1.0005 at t = 1, hence the fixed ends.
double elasticOut(double t, double period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    // A quarter period of shift starts the sine at -1, so the curve rises from 0.
    const double shift = period / 4;
    return std::pow(2.0, -10 * t) * std::sin((t - shift) * 2 * std::numbers::pi / period) + 1;
}
// Two mirrored halves meeting at 0.5: t = 0.25 gives about 0.016 and t = 0.75 about 0.984.
double exponentialInOut(double t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    const double u = 2 * t;
    return u < 1 ? 0.5 * std::pow(2.0, 10 * (u - 1)) : 0.5 * (2 - std::pow(2.0, -10 * (u - 1)));
}
double sineIn(double t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    return 1 - std::cos(t * std::numbers::pi / 2);
}
double sineOut(double t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    return std::sin(t * std::numbers::pi / 2);
}
}  // namespace ease

namespace {
template <typename E, typename... Extra>
std::shared_ptr<E> makeEase(const char* who, IntervalPtr inner, Extra... extra) {
    // Checked ahead of construction, because the EaseAction constructor reads inner->duration().
    if (!inner) {
        logWarningf("%s: null action refused", who);
        return nullptr;
    }
    return std::make_shared<E>(std::move(inner), extra...);
}
}  // namespace

EaseAction::EaseAction(IntervalPtr inner) : IntervalAction(inner->duration()), inner_(std::move(inner)) {}

void EaseAction::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::update(double t) {
    // The end bypasses the curve, so the inner action gets exactly 1.
    if (target_) inner_->update(t >= 1 ? 1 : curve(t));
}

void EaseAction::stop() {
    // The inner action was started with the target as well, so it has to be stopped too.
    inner_->stop();
    IntervalAction::stop();
}

std::shared_ptr<EaseElasticOut> EaseElasticOut::create(IntervalPtr inner, double period) {
    // elasticOut() divides by the period, so zero must not get through.
    if (period <= 0) {
        logWarning("EaseElasticOut: a period <= 0 refused, using 0.3");
        period = 0.3;
    }
    return makeEase<EaseElasticOut>("EaseElasticOut", std::move(inner), period);
}
ActionPtr EaseElasticOut::clone() const { return std::make_shared<EaseElasticOut>(inner_->cloneInterval(), period_); }

std::shared_ptr<EaseExponentialInOut> EaseExponentialInOut::create(IntervalPtr inner) {
    return makeEase<EaseExponentialInOut>("EaseExponentialInOut", std::move(inner));
}
ActionPtr EaseExponentialInOut::clone() const {
    return std::make_shared<EaseExponentialInOut>(inner_->cloneInterval());
}

std::shared_ptr<EaseSineIn> EaseSineIn::create(IntervalPtr inner) {
    return makeEase<EaseSineIn>("EaseSineIn", std::move(inner));
}
ActionPtr EaseSineIn::clone() const { return std::make_shared<EaseSineIn>(inner_->cloneInterval()); }

std::shared_ptr<EaseSineOut> EaseSineOut::create(IntervalPtr inner) {
    return makeEase<EaseSineOut>("EaseSineOut", std::move(inner));
}
ActionPtr EaseSineOut::clone() const { return std::make_shared<EaseSineOut>(inner_->cloneInterval()); }

}  // namespace tolvane
