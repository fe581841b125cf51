// A drawing material for canvas graphics: a shader name and float properties ("_GrayScale").
#pragma once
#include <map>
#include <memory>
#include <string>

namespace engine {

class Material {
public:
    explicit Material(std::string shaderName = "UI/Default") : shader(std::move(shaderName)) {}
    std::string name;
    // "UI/GrayScale" blends the graphic towards grey by the property "_GrayScale" (0 colour, 1 grey).
    std::string shader;
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    float GetFloat(const std::string& property) const {
        auto it = floats_.find(property);
        return it == floats_.end() ? 0.0f : it->second;
    }
    bool HasProperty(const std::string& property) const { return floats_.count(property) > 0; }
    float greyAmount() const { return shader == "UI/GrayScale" ? (HasProperty("_GrayScale") ? GetFloat("_GrayScale") : 1.0f) : 0.0f; }
    // A copy that can change without touching graphics that share this one.
    std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }

private:
    std::map<std::string, float> floats_;
};

}  // namespace engine
