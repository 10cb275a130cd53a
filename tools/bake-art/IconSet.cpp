/*
 * Loads a JSON package of SVG fragments and turns a named one into a full SVG document or a
 * picture. The constructor copies the icons into a map, then adds the aliases as further entries
 * with their flips settled, so later lookups need no alias handling. Render takes the document
 * from Svg, has librsvg draw it onto a cairo surface and copies the surface into an Image.
 */
#include "tools/bake-art/IconSet.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace tt::art {

IconSet::IconSet(const std::filesystem::path& iconsJson) : source_(iconsJson) {
    std::ifstream in(iconsJson);
    if (!in) {
        throw std::runtime_error(fmt::format(
            "{}: the illustration package is not installed (run scripts/setup.sh, which runs npm ci)",
            iconsJson.string()));
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(fmt::format("{}: {}", iconsJson.string(), e.what()));
    }
    // Box size for icons that give none of their own; 16 when the package is silent too.
    const double width = doc.value("width", 16.0), height = doc.value("height", 16.0);
    for (const auto& [name, value] : doc.at("icons").items()) {
        Icon icon;
        icon.body = value.at("body").get<std::string>();
        icon.left = value.value("left", 0.0);
        icon.top = value.value("top", 0.0);
        icon.width = value.value("width", width);
        icon.height = value.value("height", height);
        icons_[name] = std::move(icon);
    }
    // Aliases come after the icons because each copies its parent's entry. One whose parent is not
    // in the map at that point is skipped without an error.
    if (doc.contains("aliases")) {
        for (const auto& [name, value] : doc.at("aliases").items()) {
            auto parent = icons_.find(value.at("parent").get<std::string>());
            if (parent == icons_.end()) continue;
            Icon icon = parent->second;
            // `!=` acts as exclusive or, so a flipping alias of a flipped parent ends up
            // unflipped.
            icon.hFlip = icon.hFlip != value.value("hFlip", false);
            icon.vFlip = icon.vFlip != value.value("vFlip", false);
            icons_[name] = std::move(icon);
        }
    }
}

const IconSet::Icon* IconSet::Find(const std::string& name) const {
    auto it = icons_.find(name);
    return it == icons_.end() ? nullptr : &it->second;
}

bool IconSet::Has(const std::string& name) const {
    return Find(name) != nullptr;
}

std::string IconSet::Svg(const std::string& name) const {
    const Icon* icon = Find(name);
    if (!icon) {
        throw std::runtime_error(
            fmt::format("illustration \"{}\" is not in the package ({})", name, source_.string()));
    }
    std::string body = icon->body;
    if (icon->hFlip || icon->vFlip) {
        // Mirrors about the middle of the box: scale(-1) sends x to -x and the translation adds 2
        // * left + width. With left 0 and width 128, x = 10 lands on 118 and the box maps onto
        // itself.
        const double cx = icon->left * 2 + icon->width, cy = icon->top * 2 + icon->height;
        body = fmt::format("<g transform=\"translate({} {}) scale({} {})\">{}</g>", icon->hFlip ? cx : 0,
                           icon->vFlip ? cy : 0, icon->hFlip ? -1 : 1, icon->vFlip ? -1 : 1, body);
    }
    return fmt::format("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"{} {} {} {}\">{}</svg>",
                       icon->left, icon->top, icon->width, icon->height, body);
}

// Svg comes first because it throws for an unknown name, before there is any C object to release.
// The handle, context, surface and error are then freed by hand.
Image IconSet::Render(const std::string& name, int size) const {
    const std::string svg = Svg(name);
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!handle) {
        const std::string why = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        throw std::runtime_error(fmt::format("illustration \"{}\" cannot be read: {}", name, why));
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(size), static_cast<double>(size)};
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    // Context and handle are finished with on success and failure alike, so they go before `ok` is
    // tested; the surface is still needed for its pixels.
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!ok) {
        const std::string why = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        cairo_surface_destroy(surface);
        throw std::runtime_error(fmt::format("illustration \"{}\" cannot be drawn: {}", name, why));
    }
    // Completes pending drawing before the pixel memory is read directly.
    cairo_surface_flush(surface);
    Image image(size, size);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < size; ++y) {
        // Rows are found by stride, since cairo may pad them beyond size * 4 bytes.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) *
                                                                            static_cast<size_t>(stride));
        for (int x = 0; x < size; ++x) {
            const std::uint32_t argb = row[x];  // premultiplied, native order
            std::uint8_t* p = image.Pixel(x, y);
            // Shifting the 32-bit value gives R, G, B, A on either byte order; the colours stay
            // premultiplied, as Image keeps them.
            p[0] = static_cast<std::uint8_t>(argb >> 16);
            p[1] = static_cast<std::uint8_t>(argb >> 8);
            p[2] = static_cast<std::uint8_t>(argb);
            p[3] = static_cast<std::uint8_t>(argb >> 24);
        }
    }
    cairo_surface_destroy(surface);
    return image;
}

}  // namespace tt::art
