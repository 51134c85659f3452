/*
 * Draws a full-screen advertisement panel with a countdown and a close button. Each frame Draw
 * reads the state from AdMediation and passes a permitted click back to it; the result tells the
 * caller whether the panel was up.
 */
#include "platform/sdl/AdPanel.h"

#include "platform/ads/AdMediation.h"
#include "platform/sdl/UiFonts.h"

#include <imgui.h>

#include <cmath>
#include <string>

namespace Engine {

bool AdPanel::Draw(AdMediation& ads)
{
    if (!ads.IsShowing()) return false;
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(12, 18, 28, 235));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::Begin("##advertisement", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus);
    ImDrawList& d = *ImGui::GetWindowDrawList();
    const ImVec2 size = io.DisplaySize;
    ImFont* font = fonts_.label(true, false);
    const float big = size.y * 0.05f, small = size.y * 0.028f;

    auto centred = [&](const std::string& text, float y, float px, ImU32 color) {
        // Measured without wrapping so the line can be centred: text 200 wide on a 1000 wide
        // screen starts at 400.
        ImVec2 s = font->CalcTextSizeA(px, 1e9f, 0.0f, text.c_str());
        d.AddText(font, px, ImVec2((size.x - s.x) * 0.5f, y), color, text.c_str());
    };
    centred("Advertisement", size.y * 0.32f, big, IM_COL32(255, 255, 255, 255));
    // Rounded up, so 0.2 seconds left still reads "1 s" and "Done" waits for zero.
    const int left = static_cast<int>(std::ceil(ads.RemainingSeconds()));
    centred(left > 0 ? std::to_string(left) + " s" : "Done", size.y * 0.42f, big * 1.4f, IM_COL32(255, 214, 90, 255));

    // A ring that empties as the advertisement runs.
    const ImVec2 c(size.x * 0.5f, size.y * 0.62f);
    const float r = size.x * 0.12f;
    d.AddCircle(c, r, IM_COL32(255, 255, 255, 60), 64, 6.0f);

    const bool canClose = ads.CanClose();
    const float button = size.y * 0.06f;
    // On a screen 1000 high the button is 60 square, with a gap of 24 from the top and right
    // edges.
    ImGui::SetCursorScreenPos(ImVec2(size.x - button * 1.4f, button * 0.4f));
    ImGui::PushFont(font);
    ImGui::PushStyleColor(ImGuiCol_Button, canClose ? IM_COL32(230, 230, 230, 255) : IM_COL32(90, 90, 90, 160));
    ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(20, 20, 20, 255));
    // Button comes first in the condition so that it is drawn even while closing is not allowed;
    // canClose then filters the click.
    if (ImGui::Button("X", ImVec2(button, button)) && canClose) ads.CloseNow();
    // Pushes and pops must balance: two colours here, the window's own rounding and background
    // after End.
    ImGui::PopStyleColor(2);
    ImGui::PopFont();
    centred(canClose ? "Tap X to close" : "Please wait", size.y * 0.8f, small, IM_COL32(200, 210, 220, 255));
    ImGui::End();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
    return true;
}

} // namespace Engine
