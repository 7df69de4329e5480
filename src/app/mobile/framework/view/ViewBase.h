/*
 * Joins a display sprite with the screen contract, so that one object can sit in the display tree
 * and be driven through IView. The public setters hand a fixed position and height to the private
 * makeBar and keep the bar it returns. Model and controller are shared with whoever else holds
 * them, while the bus is only pointed to.
 */
#pragma once
// Base of every screen: built once with its model and controller, scaled to the
// screen, on an opaque background. update() runs after it is shown, clean() after it
// is left. setHeader / setSubHeader add the 88 and 44 unit bars.
#include "app/mobile/framework/view/IView.h"
#include "platform/controls/TextFormat.h"
#include "platform/display/Sprite.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// Forward declarations are enough because the class holds these types only through pointers; a
// source that uses their members includes their headers.
class IController;
class Messager;
class ModelBase;
namespace kp {
class Header;
class Quad;
}

class ViewBase : public kp::Sprite, public IView {
public:
    using Callback = std::function<void()>;
    static constexpr double HEADER_HEIGHT = 88;
    static constexpr double SUB_HEADER_HEIGHT = 44;
    static constexpr std::uint32_t HEADER_COLOR = 0x1ABB9B;

    // Both arguments may be left out, so code that uses model or controller has to allow for null.
    explicit ViewBase(std::shared_ptr<ModelBase> model = nullptr, std::shared_ptr<IController> controller = nullptr);
    ~ViewBase() override;

    virtual void setHeader(const std::string& title = "", std::uint32_t color = HEADER_COLOR,
                           std::optional<kp::TextFormat> format = std::nullopt,
                           kp::DisplayObjectPtr leftItem = nullptr, kp::DisplayObjectPtr rightItem = nullptr,
                           Callback leftCallback = nullptr, Callback rightCallback = nullptr);
    virtual void setSubHeader(const std::string& title = "", std::uint32_t color = HEADER_COLOR,
                              std::optional<kp::TextFormat> format = std::nullopt,
                              kp::DisplayObjectPtr leftItem = nullptr, kp::DisplayObjectPtr rightItem = nullptr,
                              Callback leftCallback = nullptr, Callback rightCallback = nullptr);
    // Empty, so that a screen overrides only the steps it needs.
    void update(const kp::Value& = kp::Value()) override {}
    void clean() override {}
    // An override has to call this one, or the background and bars stay attached and the sprite's
    // own dispose is not reached.
    void dispose() override;

    // Set from construction until dispose(). The two bars below are null until their setters run,
    // and again after dispose().
    std::shared_ptr<kp::Quad> bg;
    std::shared_ptr<kp::Header> header;
    std::shared_ptr<kp::Header> subHeader;
    std::shared_ptr<ModelBase> model;
    std::shared_ptr<IController> controller;
    Messager* messager;

private:
    std::shared_ptr<kp::Header> makeBar(double y, double height, const std::string& title, std::uint32_t color,
                                       const std::optional<kp::TextFormat>& format, kp::DisplayObjectPtr leftItem,
                                       kp::DisplayObjectPtr rightItem, Callback leftCallback, Callback rightCallback);
};
