/*
 * Declares an action wrapper that keeps the inner action's length and changes how its progress
 * runs over that time. Subclasses supply curve(), and the base does the starting, updating and
 * stopping. An ease is itself an IntervalAction, so it can be a step in a container or be wrapped
 * again.
 */
#pragma once
// Eases: wrappers that run an action along a curve of its progress. Every
// curve passes exactly through 0 and 1 so the wrapped action's end state
// stays exact.
#include <memory>

#include "actions/Action.h"

namespace tolvane {

// Ease curves on t in [0, 1].
namespace ease {
// Between the ends the result may go above 1.
double elasticOut(double t, double period = 0.3);
double exponentialInOut(double t);
double sineIn(double t);
double sineOut(double t);
}  // namespace ease

class EaseAction : public IntervalAction {
public:
    // inner must not be null; the create() functions of the subclasses check this first.
    explicit EaseAction(IntervalPtr inner);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;
    // An ease changes timing alone, so both answers come from the inner action.
    bool callsBack() const override { return inner_->callsBack(); }
    bool isLookOnly() const override { return inner_->isLookOnly(); }

protected:
    // Not asked at t >= 1, where update() sends 1 itself.
    virtual double curve(double t) const = 0;
    IntervalPtr inner_;
};

class EaseElasticOut : public EaseAction {
public:
    // Takes the period unchecked; create() replaces one that is <= 0.
    EaseElasticOut(IntervalPtr inner, double period) : EaseAction(std::move(inner)), period_(period) {}
    static std::shared_ptr<EaseElasticOut> create(IntervalPtr inner, double period = 0.3);
    ActionPtr clone() const override;

protected:
    double curve(double t) const override { return ease::elasticOut(t, period_); }

private:
    double period_;
};

class EaseExponentialInOut : public EaseAction {
public:
    using EaseAction::EaseAction;
    static std::shared_ptr<EaseExponentialInOut> create(IntervalPtr inner);
    ActionPtr clone() const override;

protected:
    double curve(double t) const override { return ease::exponentialInOut(t); }
};

class EaseSineIn : public EaseAction {
public:
    using EaseAction::EaseAction;
    static std::shared_ptr<EaseSineIn> create(IntervalPtr inner);
    ActionPtr clone() const override;

protected:
    double curve(double t) const override { return ease::sineIn(t); }
};

class EaseSineOut : public EaseAction {
public:
    using EaseAction::EaseAction;
    static std::shared_ptr<EaseSineOut> create(IntervalPtr inner);
    ActionPtr clone() const override;

protected:
    double curve(double t) const override { return ease::sineOut(t); }
};

}  // namespace tolvane
