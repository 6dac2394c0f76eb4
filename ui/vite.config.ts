/// <reference types="vitest/config" />
import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';

// Dates in the tests are checked against a fixed zone with a non-zero offset,
// so a mix-up of local and UTC time shows.
process.env.TZ = 'Asia/Kuwait';

export default defineConfig({
  plugins: [react()],
  base: '/',
  server: { port: 5180, strictPort: true },
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    // The shell embeds exactly one script and one style sheet.
    cssCodeSplit: false,
  },
  test: {
    environment: 'jsdom',
    include: ['src/**/*.test.{ts,tsx}'],
    setupFiles: ['src/test_setup.ts'],
    restoreMocks: true,
    // The screens' tests render whole forms in jsdom; on a loaded machine that takes seconds.
    testTimeout: 30_000,
  },
});
