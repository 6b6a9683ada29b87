// Counts the frames a workload draws and reports them to the bench through requests the
// portal logs: the renderer in use, then after a 2 s warm-up the frames so far, and 8 s
// later the frames again, each with the page's clock. While the page is hidden it says so.
'use strict';
const bench = (() => {
    let frames = 0;
    let started = false;
    const report = (what, values) => {
        const query = new URLSearchParams(values).toString();
        fetch('/bench/' + what + (query ? '?' + query : ''), { cache: 'no-store' }).catch(() => {});
    };
    const mark = what => report(what, { frames, t: Math.round(performance.now()) });
    document.addEventListener('visibilitychange', () => report(document.hidden ? 'hidden' : 'shown', {}));
    return {
        renderer: name => report('renderer', { name }),
        unsupported: why => report('unsupported', { why }),
        frame() {
            frames++;
            if (started) return;
            started = true;
            setTimeout(() => mark('begin'), 2000);
            setTimeout(() => mark('end'), 10000);
        },
    };
})();
