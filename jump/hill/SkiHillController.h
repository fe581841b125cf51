// The hill's geometric answers: the ideal take-off point, the take-off ratio of a position and
// where on the landing slope a distance from the edge lies.
#pragma once
#include <vector>

#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"
#include "jump/hill/SkiHillEnd.h"
#include "jump/hill/Slope.h"
#include "jump/hill/TakeOffTable.h"

class SkiHillController : public engine::Cloneable<SkiHillController> {
public:
  // The ideal point lies this share of the take-off zone's width before its end (the hills size
  // their zones by it).
  static constexpr float kPercentOnPerfectJump = 4;
  float percentOnPerfectJump = kPercentOnPerfectJump;
  float leftDistanceOfJump = 1;
  float minimalForce = 0.5f;
  engine::Ref<SkiHillEnd> skiHillEnd;
  engine::Ref<Slope> slope;
  engine::Ref<TakeOffTable> meshRenderer;

  // Far outside any hill: where a line goes when its distance is not on the slope.
  static constexpr engine::Vector3 offSlope{999, 999, 999};

  void Awake() override;

  engine::Vector2 getSlopPerfectPoint() const;
  engine::Vector2 getEndOfSlopPosition() const;
  float getJumpRatioFromPosition(engine::Vector2 position) const;
  float getRatioOnLeft(engine::Vector2 position, engine::Vector2 perfectJump) const;
  float getRatioOnRight(engine::Vector2 position, engine::Vector2 perfectJump) const;

  engine::Vector3 CalculatePositionOnSlopeDistance(float distance) const;
  std::vector<engine::Vector2> getSlopPolygonPoints() const;
  static std::vector<float> CalculatePointsDistances(const std::vector<engine::Vector2>& points,
                                                     engine::Vector2 basePosition, float kDistance);
  static engine::Vector2 GetNearestPosition(engine::Vector2 smallerPosition, engine::Vector2 biggerPosition,
                                            engine::Vector2 basePosition, float kPoint);

private:
    engine::Rect TableBox() const;
};
