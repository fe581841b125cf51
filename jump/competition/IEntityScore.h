// A ranking entry: what orders and names a row of a field or of a classification.
#pragma once
#include <string>

class IEntityScore {
public:
    virtual ~IEntityScore() = default;
    virtual int Unique_id() const = 0;
    virtual void Unique_id(int value) = 0;
    virtual std::string EntityName() const = 0;
    virtual void EntityName(std::string value) = 0;
    virtual float Score() const = 0;
    virtual void Score(float value) = 0;
    virtual int Position() const = 0;
    virtual void Position(int value) = 0;
};
