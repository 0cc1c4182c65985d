# Every source archive that the build fetches.
zvr_fetch(sdl DEBIAN libsdl3 VERSION 3.2.10+ds-1 SUITE trixie
    SHA256 dede2b1f08d2a7c6c5ec558258de75c846c5e3ea5e5687f8b2f9d896c8467335)
zvr_fetch(imgui DEBIAN imgui VERSION 1.92.2b+ds-1 SUITE forky
    SHA256 e7bd201d56b5ee90d24d5dac85e5c12f98bdb95410252a62d27b7f89e4566d48)
zvr_fetch(curl DEBIAN curl VERSION 8.22.0-1 SUITE forky
    SHA256 d54dd598bf05927a726deb38df31c6a255ba83ff1de57c5d1464dac3ed8f44a1)
zvr_fetch(sodium DEBIAN libsodium VERSION 1.0.22-2 SUITE forky
    SHA256 5838bb0c3da6148c24ebe531d1ed1297de9a87aea77d426bcd99f289e681631c)
zvr_fetch(miniz NPM miniz.c VERSION 3.1.0
    SHA256 1661a365cf195b70a77248b188f6543d28606ba5690eb44676e245a68ca7b695)
zvr_fetch(barlow NPM @expo-google-fonts/barlow VERSION 0.4.1
    SHA256 af51f5b0620c217a9d0da50fdf93f394c2b7843b6cfedd55b6ceecb281c47aff)
zvr_fetch(barlow_condensed NPM @expo-google-fonts/barlow-condensed VERSION 0.4.1
    SHA256 8236de8212099408d4780e5af6aec8dc1c9cb0a78ff376cf76edd8c979c874d3)
