// 拾玉: catch falling jade with an inkstone; ink drops put out a lamp.
(function () {
    'use strict';
    const canvas = document.getElementById('pond');
    const pen = canvas.getContext('2d');
    const W = canvas.width, H = canvas.height;
    const colours = { ink: '#1d1e22', paper: '#f3efe4', jade: '#3f9e82', jadeLight: '#8fd0b5', seal: '#b5332e' };

    const state = {
        running: false, paused: false, over: false,
        score: 0, lives: 3, stoneX: W / 2, drops: [], lastDrop: 0, speed: 1, keys: {},
    };

    // A jade chime made on the spot, so the page needs no sound files.
    let audio = null;
    function chime(pitch) {
        audio = audio || new AudioContext();
        const now = audio.currentTime;
        const tone = audio.createOscillator();
        const level = audio.createGain();
        tone.type = 'sine';
        tone.frequency.setValueAtTime(pitch, now);
        level.gain.setValueAtTime(0.25, now);
        level.gain.exponentialRampToValueAtTime(0.001, now + 0.8);
        tone.connect(level).connect(audio.destination);
        tone.start(now);
        tone.stop(now + 0.8);
    }

    function reset() {
        Object.assign(state, { running: true, paused: false, over: false, score: 0, lives: 3, drops: [], speed: 1 });
        showScore();
    }

    function showScore() {
        document.getElementById('score').textContent = '分数 ' + state.score;
        document.getElementById('lives').textContent = '灯 ' + '●'.repeat(state.lives) + '○'.repeat(3 - state.lives);
    }

    function spawn(time) {
        if (time - state.lastDrop < 650 / state.speed) return;
        state.lastDrop = time;
        const jade = Math.random() < 0.7;
        state.drops.push({ x: 20 + Math.random() * (W - 40), y: -12, r: jade ? 10 : 12, jade: jade,
                           v: (1.4 + Math.random() * 1.2) * state.speed });
    }

    function step(time) {
        if (state.running && !state.paused) {
            if (state.keys.ArrowLeft) state.stoneX -= 7;
            if (state.keys.ArrowRight) state.stoneX += 7;
            state.stoneX = Math.max(45, Math.min(W - 45, state.stoneX));
            spawn(time);
            for (const drop of state.drops) drop.y += drop.v;
            const caught = state.drops.filter(d => d.y > H - 44 && d.y < H - 20 && Math.abs(d.x - state.stoneX) < 50);
            for (const drop of caught) {
                if (drop.jade) { state.score += 10; chime(880); } else { state.lives -= 1; chime(220); }
                drop.done = true;
            }
            state.drops = state.drops.filter(d => !d.done && d.y < H + 20);
            state.speed = 1 + state.score / 300;
            if (state.lives <= 0) { state.running = false; state.over = true; }
            showScore();
        }
        draw();
        requestAnimationFrame(step);
    }

    function draw() {
        pen.fillStyle = colours.paper;
        pen.fillRect(0, 0, W, H);
        // Distant hills in washes of ink, fading into a jade pond.
        const wash = pen.createLinearGradient(0, H * 0.35, 0, H);
        wash.addColorStop(0, 'rgba(29, 30, 34, 0.12)');
        wash.addColorStop(0.45, 'rgba(29, 30, 34, 0.03)');
        wash.addColorStop(1, 'rgba(63, 158, 130, 0.14)');
        pen.fillStyle = wash;
        pen.beginPath();
        pen.moveTo(0, H * 0.55);
        for (let x = 0; x <= W; x += 40) pen.lineTo(x, H * 0.55 - 40 * Math.abs(Math.sin(x / 90)));
        pen.lineTo(W, H); pen.lineTo(0, H); pen.fill();

        for (const drop of state.drops) {
            pen.beginPath();
            pen.arc(drop.x, drop.y, drop.r, 0, Math.PI * 2);
            if (drop.jade) {
                const glow = pen.createRadialGradient(drop.x - 3, drop.y - 3, 1, drop.x, drop.y, drop.r);
                glow.addColorStop(0, colours.jadeLight);
                glow.addColorStop(1, colours.jade);
                pen.fillStyle = glow;
            } else {
                pen.fillStyle = colours.ink;
            }
            pen.fill();
        }

        // The inkstone.
        pen.fillStyle = colours.ink;
        pen.beginPath();
        pen.ellipse(state.stoneX, H - 28, 50, 12, 0, 0, Math.PI * 2);
        pen.fill();
        pen.fillStyle = colours.jade;
        pen.beginPath();
        pen.ellipse(state.stoneX, H - 31, 36, 6, 0, 0, Math.PI * 2);
        pen.fill();

        if (!state.running || state.paused) {
            pen.fillStyle = 'rgba(243, 239, 228, 0.75)';
            pen.fillRect(0, H / 2 - 50, W, 100);
            pen.fillStyle = colours.ink;
            pen.textAlign = 'center';
            pen.font = '28px "WenQuanYi Micro Hei", sans-serif';
            const title = state.over ? '灯尽 · 得分 ' + state.score : state.paused ? '暂停' : '拾玉';
            pen.fillText(title, W / 2, H / 2 - 6);
            pen.font = '16px "WenQuanYi Micro Hei", sans-serif';
            pen.fillText('回车开始 · 方向键或鼠标移动砚台 · Esc 暂停', W / 2, H / 2 + 26);
        }
    }

    canvas.addEventListener('mousemove', event => {
        const box = canvas.getBoundingClientRect();
        state.stoneX = (event.clientX - box.left) * (W / box.width);
    });
    canvas.addEventListener('click', () => {
        canvas.focus();
        chime(660);
        if (!state.running) reset();
    });
    document.addEventListener('keydown', event => {
        if (event.target !== canvas && event.target !== document.body) return;
        if (event.key === 'Enter') { if (!state.running) reset(); else state.paused = false; }
        if (event.key === 'Escape') state.paused = state.running && !state.paused;
        if (event.key === 'ArrowLeft' || event.key === 'ArrowRight') { state.keys[event.key] = true; event.preventDefault(); }
    });
    document.addEventListener('keyup', event => { state.keys[event.key] = false; });

    document.getElementById('full').addEventListener('click', () => canvas.requestFullscreen());
    document.getElementById('note').addEventListener('submit', event => {
        event.preventDefault();
        const name = document.getElementById('name').value || '无名';
        document.getElementById('kept').textContent = '已记下，' + name + '。';
    });

    showScore();
    requestAnimationFrame(step);
})();
