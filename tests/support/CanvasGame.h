#pragma once

#include <string>

// A canvas game that draws every frame and asks for `ready` once it has drawn its first, on
// each load.
inline std::string CanvasGamePage(const std::string& ready) {
    return R"(<!DOCTYPE html><html><body style="margin:0;background:#102030">
<canvas id="c" width="800" height="400"></canvas><script>
const g = document.getElementById('c').getContext('2d');
let n = 0;
function draw() { g.fillStyle = 'hsl(' + (n++ % 360) + ',60%,50%)'; g.fillRect(0, 0, 800, 400); requestAnimationFrame(draw); }
requestAnimationFrame(() => { draw(); fetch(')" +
           ready + R"('); });
</script></body></html>)";
}
